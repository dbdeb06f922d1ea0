// The whole timesign program run headless: option menu, problem count, answers, results,
// what next; the student file in the working folder.

#include "drillkit_testing/program_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace timesign {
namespace {

using drillkit_testing::read_file;

// A run of the program in its own working folder.
class ProgramRun : public ::testing::Test {
 protected:
  // Runs with the keys; returns the exit status and keeps the screen text.
  int run(const std::string& keys) {
    drillkit_testing::write_file(folder_ / "keys", keys);
    const int status = drillkit_testing::run_built_program(
                           {.program = DRILL_BIN_DIR "/timesign",
                            .arguments = {"--headless", "--first-name", "Ann", "--last-name", "Lee",
                                          "--clock", "40000", "--keys-file", "keys",
                                          "--screen-text", "screen.txt", "--events", "events.txt"},
                            .folder = folder_.path()})
                           .status;
    screen_ = read_file(folder_ / "screen.txt");
    return status;
  }
  // Text row 1..25 of the last screen.
  std::string row(int r) const {
    std::istringstream lines(screen_);
    std::string line;
    for (int i = 0; i < r; ++i) std::getline(lines, line);
    return line;
  }
  // The answer to the problem shown in the box, read from the screen: the problem stands
  // after the box's left edge (an unreadable cell and a blank) and before " = ".
  std::string shown_answer() const {
    const std::string line = row(13);
    const std::string box_edge = "\xEF\xBF\xBD ";
    const std::size_t equals = line.find(" = ");
    const std::size_t start = line.rfind(box_edge, equals) + box_edge.size();
    std::istringstream problem(line.substr(start, equals - start));
    int first = 0, second = 0;
    char operation = 0;
    if (line.find(" X ") != std::string::npos) {
      problem >> first >> operation >> second;
      return std::to_string(first * second);
    }
    problem >> first >> operation >> second;  // divisor ) dividend
    return std::to_string(second / first);
  }

  drillkit_testing::ScratchFolder folder_;
  std::string screen_;
};

TEST_F(ProgramRun, QuizStoppedWithEscIsScoredAndRecorded) {
  ASSERT_EQ(run("31"), 3);  // ten problems; the keys end at the first answer
  const std::string answer = shown_answer();
  ASSERT_EQ(run("31" + answer + "{enter} -{enter}n -{enter}n{esc}4"), 0);
  EXPECT_EQ(row(13), "    You got 1 right in 3 tries, Ann.    ");
  EXPECT_EQ(row(14), "    That's 33%.                         ");
  EXPECT_EQ(read_file(folder_ / "STUDENTS.DAT"),
            "Lee            Ann    " + std::string(8, '0') + "0301" + std::string(20, '0'));
  const std::string events = read_file(folder_ / "events.txt");
  EXPECT_TRUE(events.ends_with(" stop\n")) << events;
}

TEST_F(ProgramRun, RunWithoutARightAnswerIsNeitherScoredNorRecorded) {
  const std::string other_student = "Moss           Kim    " + std::string(32, '1');
  drillkit_testing::write_file(folder_ / "STUDENTS.DAT", other_student);
  ASSERT_EQ(run("32-{enter}n +{enter}n 4"), 0);
  EXPECT_EQ(row(13), "    What do you want to do?             ");
  EXPECT_EQ(read_file(folder_ / "STUDENTS.DAT"), other_student);
}

}  // namespace
}  // namespace timesign
