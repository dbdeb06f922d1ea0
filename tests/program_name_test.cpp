// The programs speak as the command they were started as: the commands on the path are links
// to the program files, and --help, --version and the messages must name the command the user
// typed, not the file behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ProgramName, HelpVersionAndMessagesNameTheCommandStarted) {
  struct Case {
    const char* command;  // the link's name; the program file's own name when it is the same
    const char* program;
    std::vector<std::string> arguments;
    int status;
    bool on_stderr;
    std::string begins_with;
  };
  const std::string version = " " DRILL_VERSION "\n";
  const Case cases[] = {
      {"drilltutors", "menu", {"--version"}, 0, false, "drilltutors" + version},
      {"drilltutors", "menu", {"--no-such-option"}, 2, true, "drilltutors: "},
      {"drilltutors", "menu", {"--keys", "{nokey}"}, 2, true, "drilltutors: "},
      {"drilltutors-students",
       "students",
       {"--version"},
       0,
       false,
       "drilltutors-students" + version},
      {"timesign", "timesign", {"--version"}, 0, false, "timesign" + version},
      {"worth", "worth", {"--clock", "-1"}, 2, true, "worth: "},
  };
  drillkit_testing::ScratchFolder scratch;
  for (const Case& c : cases) {
    const fs::path link = scratch / c.command;
    if (!fs::exists(fs::symlink_status(link)))
      fs::create_symlink(fs::path(DRILL_BIN_DIR) / c.program, link);
    const auto run =
        drillkit_testing::run_built_program({.program = link, .arguments = c.arguments});
    const std::string& output = c.on_stderr ? run.err : run.out;
    EXPECT_EQ(run.status, c.status) << c.command << " " << c.arguments[0];
    EXPECT_TRUE(output.starts_with(c.begins_with))
        << c.command << " " << c.arguments[0] << " wrote:\n"
        << output;
  }
}

TEST(ProgramName, HelpShowsTheCommandsUsage) {
  drillkit_testing::ScratchFolder scratch;
  for (const auto& [command, program] :
       {std::pair{"drilltutors", "menu"}, std::pair{"drilltutors-students", "students"}}) {
    fs::create_symlink(fs::path(DRILL_BIN_DIR) / program, scratch / command);
    const auto run = drillkit_testing::run_built_program(
        {.program = scratch / command, .arguments = {"--help"}});
    EXPECT_EQ(run.status, 0) << command;
    EXPECT_NE(run.out.find(std::string("Usage: ") + command + " "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(std::string("Usage: ") + program), std::string::npos) << run.out;
  }
}

}  // namespace
