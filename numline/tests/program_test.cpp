// The numline program run whole, headless, in a folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::read_file;

class NumlineProgram : public testing::Test {
 protected:
  // Runs the program on the keys; returns its exit status.
  int run(const std::string& keys) {
    return drillkit_testing::run_built_program(
               {.program = DRILL_BIN_DIR "/numline",
                .arguments = {"--headless", "--first-name", "Ann", "--last-name", "Lee", "--clock",
                              "36000", "--keys", keys, "--screen-text", "screen.txt",
                              "--screen-png", "screen.png", "--events", "events.txt"},
                .folder = dir_.path()})
        .status;
  }
  std::string screen() { return read_file(dir_ / "screen.txt"); }
  std::string events() { return read_file(dir_ / "events.txt"); }
  drillkit_testing::ScratchFolder dir_;
};

// "99" is never the answer of a problem (answers lie between -18 and 18).
TEST_F(NumlineProgram, QuizWithEveryAnswerWrongIsStillScored) {
  ASSERT_EQ(run("3299{enter}n 99{enter}n 4"), 0);
  EXPECT_NE(screen().find("You got 0 right in 2 tries, Ann."), std::string::npos) << screen();
  EXPECT_NE(screen().find("That's 0%."), std::string::npos) << screen();
  const std::string record = read_file(dir_ / "STUDENTS.DAT");
  ASSERT_EQ(record.size(), 54u);
  EXPECT_EQ(record.substr(0, 22), "Lee            Ann    ");
  EXPECT_EQ(record.substr(22, 4), "0200") << "numline, level 1: 2 tries, 0 right";
  EXPECT_EQ(record.substr(26), std::string(28, '0'));
  EXPECT_NE(events().find(" stop"), std::string::npos);
}

// Option 1 takes three spaces for a subtraction; option 2 one answer and a space.
TEST_F(NumlineProgram, DemonstrationAndGuidedRunsAreNotScored) {
  for (const char* keys : {"11   4", "2299{enter} 99{enter} 4"}) {
    SCOPED_TRACE(keys);
    ASSERT_EQ(run(keys), 0);
    EXPECT_EQ(screen().find("You got"), std::string::npos) << screen();
    EXPECT_NE(screen().find("What do you want to do?"), std::string::npos) << screen();
    EXPECT_FALSE(fs::exists(dir_ / "STUDENTS.DAT"));
  }
}

}  // namespace
