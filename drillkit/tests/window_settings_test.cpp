// Which renderer a window uses: the option, the settings files, and a setting that names none.
#include "drillkit/window_settings.h"

#include <gtest/gtest.h>

namespace drillkit {
namespace {

TEST(WindowSettings, TheRendererComesFromTheOptionElseTheSettingsElseSoftware) {
  const std::string gpu = "renderer = gpu\n";
  // The commented-out line asks for the other renderer, so reading it by mistake would show. The
  // live line has no blanks around its equals sign, unlike the other texts.
  const std::string software = "# renderer = gpu\nrenderer=software\n";
  const std::string unknown = "renderer = vulkan\n";
  struct Case {
    const char* name;
    std::optional<Renderer> option;
    std::vector<std::string> files;  // strongest first
    Renderer renderer;
    bool warned;
  };
  // A name that is not known still counts as the setting: with unknown before gpu, the second file
  // is not tried and the result is software with a warning. Under an option the same file gives no
  // warning.
  const Case cases[] = {
      {"nothing set: software", {}, {}, Renderer::software, false},
      {"the option over the files", Renderer::software, {gpu, gpu}, Renderer::software, false},
      {"the option alone", Renderer::gpu, {}, Renderer::gpu, false},
      {"the first file over the second", {}, {software, gpu}, Renderer::software, false},
      {"the second file alone", {}, {"", gpu}, Renderer::gpu, false},
      {"a file without the key", {}, {"class_folder = /srv\n", gpu}, Renderer::gpu, false},
      {"a group's section", {}, {"[group class7]\nrenderer = gpu\n"}, Renderer::gpu, false},
      {"another group's section",
       {},
       {"[group class8]\nrenderer = gpu\n"},
       Renderer::software,
       false},
      {"an unknown name: software", {}, {unknown, gpu}, Renderer::software, true},
      {"an unknown name under an option", Renderer::gpu, {unknown}, Renderer::gpu, false},
  };
  for (const Case& c : cases) {
    // The second member puts the user in group class7, which is why that group's section counts
    // and the one for class8 does not.
    UserSettings settings{{}, {"class7"}};
    for (const std::string& text : c.files) settings.files.push_back({"settings", text});
    // New for each case, since an empty string is what tells that no warning was given.
    std::string warning;
    EXPECT_EQ(chosen_renderer(c.option, settings, warning), c.renderer) << c.name;
    EXPECT_EQ(warning.empty(), !c.warned) << c.name << ": " << warning;
  }
}

TEST(WindowSettings, AWarningNamesTheSettingsFileAndTheValue) {
  const UserSettings settings{{{"the user's drilltutors.conf", "renderer = vulkan\n"}}, {}};
  std::string warning;
  // The renderer returned is left aside here; the table above covers it.
  chosen_renderer(std::nullopt, settings, warning);
  EXPECT_EQ(warning,
            "the user's drilltutors.conf: renderer = vulkan is neither software nor gpu; drawing "
            "in software");
}

}  // namespace
}  // namespace drillkit
