// The window module is loaded only for a window, and only from the program's own folder.

#include "drillkit/window_loader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

const fs::path bin_dir = DRILL_BIN_DIR;

TEST(WindowModule, AHeadlessRunLoadsNoSdl) {
  // The dynamic loader names every library it loads when asked to.
  const auto run = drillkit_testing::run_built_program({.program = bin_dir / "timesign",
                                                        .arguments = {"--headless"},
                                                        .environment = {{"LD_DEBUG", "libs"}}});
  ASSERT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find("libc.so"), std::string::npos) << "the loader said nothing";
  EXPECT_EQ(run.err.find("libSDL2"), std::string::npos) << run.err;
  EXPECT_EQ(run.err.find(drillkit::window_module_name), std::string::npos) << run.err;
}

TEST(WindowModule, IsLookedForBesideTheProgramOnly) {
  // A copy of the program in a folder without the module, with the module's real folder on
  // the library search path: the window cannot open, and the message names the module.
  drillkit_testing::ScratchFolder folder;
  fs::copy_file(bin_dir / "timesign", folder / "timesign");
  const auto run =
      drillkit_testing::run_built_program({.program = folder / "timesign",
                                           .folder = folder.path(),
                                           .environment = {{"LD_LIBRARY_PATH", bin_dir.string()}}});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find((folder / drillkit::window_module_name).string()), std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("try --headless"), std::string::npos) << run.err;
}

}  // namespace
