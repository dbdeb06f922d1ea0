// The command line that hands a run on to the next program.
#include "command_line.h"

#include <gtest/gtest.h>

namespace drillkit {
namespace {

TEST(CommandLine, TheNextProgramGetsTheWindowOptionsOfAWindowRunOnly) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> passed_on;
  };
  // A window run passes its scale on even when none was given, here as 3. A headless run drops the
  // renderer and the scale and passes on the clock, from the 5 given in the call below, and the
  // date.
  const Case cases[] = {
      {{}, {"--handover", "h", "--scale", "3"}},
      {{"--scale", "2", "--full-screen", "--mute"},
       {"--handover", "h", "--scale", "2", "--full-screen", "--mute"}},
      {{"--renderer", "gpu"}, {"--handover", "h", "--scale", "3", "--renderer", "gpu"}},
      {{"--renderer", "software"}, {"--handover", "h", "--scale", "3", "--renderer", "software"}},
      {{"--headless", "--renderer", "gpu", "--scale", "2"},
       {"--handover", "h", "--headless", "--clock", "5.000000", "--date", "2000-01-01"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.begin(), "tester");
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change after this loop. The
    // program's name was put in front before it, as argv expects.
    for (std::string& arg : args) argv.push_back(arg.data());
    CommandLine line;
    ASSERT_EQ(parse_command_line(static_cast<int>(argv.size()), argv.data(), "tester", "", line),
              std::nullopt);
    EXPECT_EQ(command_line_for_next(line, "h", {}, 5), c.passed_on)
        << testing::PrintToString(c.args);
  }
}

}  // namespace
}  // namespace drillkit
