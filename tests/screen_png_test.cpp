// --screen-png in every build: the file shows the screen that --screen-raw writes, in the
// window's palette, and the browser build's programs (run by node) write the pixels the
// desktop's write.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "drillkit/palette.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/png_pixels.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

struct ScreenRun {
  const char* program;
  const char* keys;
};
// Each program at a screen of its own: the launcher's progress, a problem with its worked
// answer, a tutor's first choice.
constexpr ScreenRun screen_runs[] = {
    {"menu", "Ann{enter}Lee{enter}"},
    {"timesign", "33-6{enter}"},
    {"numline", "2"},
    {"worth", "1"},
    {"balance", "3"},
};

struct Screens {
  drillkit_testing::ProgramOutput run;
  std::string raw;
  std::optional<drillkit_testing::PngPixels> png;
};

Screens end_screens(const fs::path& bin, const ScreenRun& screen_run, const fs::path& folder) {
  Screens screens;
  screens.run = drillkit_testing::run_built_program(
      {.program = bin / screen_run.program,
       .arguments = {"--headless", "--first-name", "Ann", "--last-name", "Lee", "--keys",
                     screen_run.keys, "--screen-png", "screen.png", "--screen-raw", "screen.raw"},
       .folder = folder,
       .environment = {{"XDG_RUNTIME_DIR", folder.string()}}});
  screens.raw = drillkit_testing::read_file(folder / "screen.raw");
  screens.png = drillkit_testing::read_png(folder / "screen.png");
  return screens;
}

TEST(ScreenPng, ShowsTheRawScreenInThePalette) {
  for (const ScreenRun& screen_run : screen_runs) {
    SCOPED_TRACE(screen_run.program);
    drillkit_testing::ScratchFolder folder;
    const Screens screens = end_screens(DRILL_BIN_DIR, screen_run, folder.path());
    EXPECT_EQ(screens.run.status, 3);
    EXPECT_EQ(screens.run.err, "");
    ASSERT_TRUE(screens.png) << "no PNG read back";
    ASSERT_EQ(screens.raw.size(), 64000u);
    EXPECT_EQ(screens.png->width, 320);
    EXPECT_EQ(screens.png->height, 200);
    std::vector<std::uint8_t> want;
    for (const char colour : screens.raw) {
      const auto& rgb = drillkit::default_palette[static_cast<std::size_t>(colour & 3)];
      want.insert(want.end(), rgb.begin(), rgb.end());
      want.push_back(255);
    }
    EXPECT_TRUE(screens.png->rgba == want) << "the PNG's pixels are not the raw screen's";
  }
}

#ifdef DRILL_NATIVE_BIN_DIR
// Built from the same encoder, the two builds' files are not only the same picture but the
// same bytes; the test asks only for the picture, which is what a viewer shows.
TEST(ScreenPng, TheBrowserBuildsPixelsAreTheDesktops) {
  for (const ScreenRun& screen_run : screen_runs) {
    SCOPED_TRACE(screen_run.program);
    drillkit_testing::ScratchFolder web_folder;
    drillkit_testing::ScratchFolder native_folder;
    const Screens web = end_screens(DRILL_BIN_DIR, screen_run, web_folder.path());
    const Screens native = end_screens(DRILL_NATIVE_BIN_DIR, screen_run, native_folder.path());
    ASSERT_TRUE(web.png) << web.run.err;
    ASSERT_TRUE(native.png) << native.run.err;
    EXPECT_EQ(web.png->width, native.png->width);
    EXPECT_EQ(web.png->height, native.png->height);
    EXPECT_TRUE(web.png->rgba == native.png->rgba) << "the builds' PNGs show different pixels";
  }
}
#endif

}  // namespace
