// Which renderer a window uses: the option, the settings files, and a setting that names none.
#include "drillkit/window_settings.h"

#include <gtest/gtest.h>

namespace drillkit {
namespace {

TEST(WindowSettings, TheRendererComesFromTheOptionThenTheUserFileThenTheSystemFile) {
  const std::string gpu = "renderer = gpu\n";
  const std::string software = "# renderer = gpu\nrenderer=software\n";
  const std::string unknown = "renderer = vulkan\n";
  struct Case {
    const char* name;
    std::optional<Renderer> option;
    std::optional<std::string> user_file;
    std::optional<std::string> system_file;
    Renderer renderer;
    bool warned;
  };
  const Case cases[] = {
      {"nothing set: software", {}, {}, {}, Renderer::software, false},
      {"the option over the files", Renderer::software, gpu, gpu, Renderer::software, false},
      {"the option alone", Renderer::gpu, {}, {}, Renderer::gpu, false},
      {"the user's file over the system's", {}, software, gpu, Renderer::software, false},
      {"the system's file alone", {}, {}, gpu, Renderer::gpu, false},
      {"a file without the key", {}, "class_folder = /srv\n", gpu, Renderer::gpu, false},
      {"an unknown name is passed over", {}, unknown, gpu, Renderer::gpu, true},
      {"an unknown name alone: software", {}, {}, unknown, Renderer::software, true},
      {"an unknown name under an option", Renderer::gpu, unknown, {}, Renderer::gpu, false},
  };
  for (const Case& c : cases) {
    ClassFolderSources sources;
    sources.user_config_text = c.user_file;
    sources.system_config_text = c.system_file;
    std::string warning;
    EXPECT_EQ(chosen_renderer(c.option, sources, warning), c.renderer) << c.name;
    EXPECT_EQ(warning.find("renderer = vulkan is neither software nor gpu") != std::string::npos,
              c.warned)
        << c.name << ": " << warning;
  }
}

TEST(WindowSettings, AWarningNamesTheFileOfEachUnknownName) {
  ClassFolderSources sources;
  sources.user_config_text = "renderer = vulkan\n";
  sources.system_config_text = "renderer = metal\n";
  std::string warning;
  EXPECT_EQ(chosen_renderer(std::nullopt, sources, warning), Renderer::software);
  const auto line_break = warning.find('\n');
  ASSERT_NE(line_break, std::string::npos) << warning;
  EXPECT_EQ(warning.substr(0, line_break),
            "the user's drilltutors.conf: renderer = vulkan is neither software nor gpu; passed "
            "over");
  EXPECT_TRUE(warning.substr(line_break + 1)
                  .ends_with("/drilltutors/drilltutors.conf: renderer = metal is neither software "
                             "nor gpu; passed over"))
      << warning;
}

}  // namespace
}  // namespace drillkit
