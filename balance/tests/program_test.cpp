#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::vector<std::string> screen;  // the 25 text rows at the end
  std::string events;
};

std::string file_text(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the balance program headless in a folder of its own with the given keys.
ProgramRun run_balance(const std::string& keys) {
  const fs::path folder =
      fs::temp_directory_path() / ("balance_program_" + std::to_string(::getpid()));
  fs::create_directories(folder);
  const fs::path screen = folder / "screen.txt", events = folder / "events.txt";
  const std::string command = "cd '" + folder.string() +
                              "' && '" DRILL_BIN_DIR
                              "/balance' --headless --first-name Ann --last-name Lee" +
                              " --keys '" + keys + "' --screen-text '" + screen.string() +
                              "' --events '" + events.string() + "' 2>/dev/null";
  ProgramRun run;
  int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::istringstream rows(file_text(screen));
  for (std::string row; std::getline(rows, row);) run.screen.push_back(row);
  run.events = file_text(events);
  fs::remove_all(folder);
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
  ProgramRun run = run_balance("11");
  EXPECT_EQ(run.status, 3);
  ASSERT_EQ(run.screen.size(), 25u);
  EXPECT_EQ(trimmed(run.screen[20]),
            "  Divide by " + run.screen[9].substr(24, 1) + ". (the coefficient)");
  EXPECT_NE(run.events.find("tune mb L30 n35n40n45"), std::string::npos);
}

}  // namespace
