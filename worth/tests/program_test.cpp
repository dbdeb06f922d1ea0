// The whole program, headless: another set reseeds the random stream from the clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the built executable as a separate process, so a test sees only its exit status, its final
// screen text and its event log.
class WorthProgram : public ::testing::Test {
 protected:
  struct Outputs {
    int status;
    std::vector<std::string> screen_rows;
    std::vector<std::string> events;
  };

  // Runs worth headless from the clock reading `clock` with the keys; the script running out
  // of keys ends it.
  Outputs run_worth(const std::string& clock, const std::string& keys) {
    const fs::path screen = folder_ / "screen.txt";
    const fs::path events = folder_ / "events.txt";
    // Both runs of a test use the same path, so events left by the first must not be taken for
    // those of the second.
    fs::remove(events);
    Outputs outputs;
    // Nothing in this class creates the `none` file given as the hand-over.
    outputs.status = drillkit_testing::run_built_program(
                         {.program = DRILL_BIN_DIR "/worth",
                          .arguments = {"--headless", "--handover", (folder_ / "none").string(),
                                        "--clock", clock, "--keys", keys, "--screen-text",
                                        screen.string(), "--events", events.string()}})
                         .status;
    outputs.screen_rows = drillkit_testing::text_lines(drillkit_testing::read_file(screen));
    outputs.events = drillkit_testing::text_lines(drillkit_testing::read_file(events));
    return outputs;
  }

  drillkit_testing::ScratchFolder folder_;
};

TEST_F(WorthProgram, AnotherSetDrawsFromTheClockAtTheRestart) {
  // Option 1 with one problem, space to go on, what-next 1, then option 1 again.
  const Outputs restarted = run_worth("36000",
                                      "11 1"
                                      "11");
  ASSERT_EQ(restarted.status, 3);
  std::vector<std::string> keys;
  for (const std::string& line : restarted.events) {
    if (line.find(" key ") != std::string::npos) keys.push_back(line);
  }
  // The keys are '1', '1', space, '1', '1', '1'. Index 3 is therefore the what-next answer, and
  // the stamp before its first space is the clock at the restart.
  ASSERT_EQ(keys.size(), 6u);
  const std::string restart_clock = keys[3].substr(0, keys[3].find(' '));
  // With equal clocks the comparison below could not tell a reseeded stream from one seeded at the
  // first start.
  ASSERT_NE(restart_clock, "36000.000") << "the first set took time";

  const Outputs fresh = run_worth(restart_clock, "11");
  ASSERT_EQ(fresh.status, 3);
  // The sizes are asserted first because index 8, which is text row 9 with the statement, is read
  // next.
  ASSERT_EQ(restarted.screen_rows.size(), 25u);
  ASSERT_EQ(fresh.screen_rows.size(), 25u);
  // Keeps two blank rows from passing as equal problems.
  EXPECT_NE(restarted.screen_rows[8].find("Evaluate"), std::string::npos);
  EXPECT_EQ(restarted.screen_rows[8], fresh.screen_rows[8])
      << "the problem after the restart is the first problem of a start at that clock";
}

}  // namespace
