/*
 * Runs the built balance program as a separate process with scripted keys, then checks its exit
 * status, its final screen text and its event log. This covers the way from the menu keys to the
 * end of the program, which the tests on a lesson object do not take.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// The rows are indexed from 0, so screen[12] is text row 13. A status of -1 means that no run has
// filled it in yet.
struct ProgramRun {
  int status = -1;
  std::vector<std::string> screen;  // the 25 text rows at the end
  std::string events;
};

// Runs the balance program headless in a folder of its own with the given keys.
ProgramRun run_balance(const std::string& keys) {
  const drillkit_testing::ScratchFolder folder;
  const fs::path screen = folder / "screen.txt", events = folder / "events.txt";
  ProgramRun run;
  run.status =
      drillkit_testing::run_built_program(
          {.program = DRILL_BIN_DIR "/balance",
           .arguments = {"--headless", "--first-name", "Ann", "--last-name", "Lee", "--keys", keys,
                         "--screen-text", screen.string(), "--events", events.string()},
           .folder = folder.path()})
          .status;
  run.screen = drillkit_testing::text_lines(drillkit_testing::read_file(screen));
  run.events = drillkit_testing::read_file(events);
  return run;
}

std::string trimmed(std::string row) {
  row.erase(row.find_last_not_of(' ') + 1);
  return row;
}

TEST(BalanceProgram, ScoredRunEndsWithTheScoreLineAndStops) {
  // Option 3, two problems, both answered 0 (never right), no demonstration; then stop.
  ProgramRun run = run_balance("320n 0n 4");
  ASSERT_EQ(run.status, 0);
  ASSERT_EQ(run.screen.size(), 25u);
  EXPECT_EQ(trimmed(run.screen[12]), "   You got 0 right in 2 tries, Ann.");
  EXPECT_EQ(trimmed(run.screen[13]), "   That's 0%.");
  EXPECT_NE(run.events.find(" stop"), std::string::npos);
}

TEST(BalanceProgram, DemonstrationStopsAtTheContinuePromptWhenTheKeysRunOut) {
  // Option 1 with one problem, and no key left for the continue prompt: the program ends there
  // with status 3.
  ProgramRun run = run_balance("11");
  EXPECT_EQ(run.status, 3);
  ASSERT_EQ(run.screen.size(), 25u);
  // The equation is random, so the expected digit is read from row 10: "  Solve this equation:  "
  // takes 24 characters, and the coefficient follows at index 24.
  EXPECT_EQ(trimmed(run.screen[20]),
            "  Divide by " + run.screen[9].substr(24, 1) + ". (the coefficient)");
  EXPECT_NE(run.events.find("tune mb L30 n35n40n45"), std::string::npos);
}

}  // namespace
