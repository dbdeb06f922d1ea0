// Option 3: the student answers at once; a miss offers the worked problem.
#include <gtest/gtest.h>

#include <algorithm>

#include "drillkit/headless_platform.h"
#include "number_line.h"
#include "numline_rig.h"

namespace {

using namespace numline;
using drillkit_testing::start_clock_s;
using numline_test::answer_of;
using numline_test::DrillRun;
using numline_test::predicted_problems;
using numline_test::wrong_answer_of;

constexpr double seed = 777;

// The rows between the labels and the frame hold nothing but the axis and the ticks.
bool no_marks(DrillRun& run) {
  // The marker and the bar would show above row 84 and the arrow below row 94, so each of them
  // breaks the blank area. The tick rows are left out because they are drawn on in any case.
  for (int y = 72; y < 112; ++y)
    if (y < 84 || y > 94)
      for (int x = 0; x < drillkit::screen_width; ++x)
        if (run.pixel(x, y) != 0) return false;
  return true;
}

// A wrong answer beeps once and a right one doesn't, so the count tells which way the drill took.
long beeps(DrillRun& run) {
  const auto events = run.events();
  return std::count(events.begin(), events.end(), "beep");
}

// Keys that answer the problems before `number` rightly, each followed by the continue key.
std::string right_answers_before(const std::vector<AddSubProblem>& problems, int number) {
  // For number 1 the loop doesn't run and the result is empty, so the same test body serves the
  // first problem and the second.
  std::string keys;
  for (int i = 1; i < number; ++i) keys += answer_of(problems[i - 1], i) + "{enter} ";
  return keys;
}

class Quiz : public testing::TestWithParam<int> {};  // the problem number: 1 -, 2 +

// The second case answers both problems rightly, so its counts cover the first problem as well.
TEST_P(Quiz, RightAnswerIsCountedAndPraisedWithoutMarks) {
  const int number = GetParam();
  // One draw in between fits both cases: the second problem is reached through a right answer,
  // which takes a random value for its praise.
  const auto problems = predicted_problems(seed, 2, 1);
  const AddSubProblem& p = problems[number - 1];
  DrillRun run(3, 2, right_answers_before(problems, number) + answer_of(p, number) + "{enter}",
               seed);
  // The keys end with the answer, so the drill stops at its next wait with the praise still on the
  // screen.
  EXPECT_FALSE(run.run());
  EXPECT_TRUE(run.shows(16, 2, "Your answer: " + answer_of(p, number)));
  EXPECT_TRUE(run.shows(16, 33, answer_of(p, number)));
  EXPECT_NE(run.cells(21, 1, 40).find('!'), std::string::npos) << "praise";
  EXPECT_TRUE(no_marks(run));
  EXPECT_EQ(beeps(run), 0);
  EXPECT_EQ(run.lesson.state.right_count, number);
  EXPECT_EQ(run.lesson.state.tries_count, number);
}

// The n turns the offer down, so the screen shows the answer but none of the drawing that a replay
// would add.
TEST_P(Quiz, WrongAnswerShowsTheAnswerAndOffersTheWorkedProblem) {
  const int number = GetParam();
  const auto problems = predicted_problems(seed, 2, 1);
  const AddSubProblem& p = problems[number - 1];
  DrillRun run(
      3, 2, right_answers_before(problems, number) + wrong_answer_of(p, number) + "{enter}n", seed);
  EXPECT_FALSE(run.run());
  EXPECT_TRUE(run.shows(16, 33, answer_of(p, number)));
  EXPECT_TRUE(run.shows(21, 2, "Shall I show you this one? (Y/N)"));
  EXPECT_TRUE(no_marks(run));
  EXPECT_EQ(beeps(run), 1);
  // The problems before this one were answered rightly, so the miss leaves the count one short of
  // the tries.
  EXPECT_EQ(run.lesson.state.right_count, number - 1);
  EXPECT_EQ(run.lesson.state.tries_count, number);
}

INSTANTIATE_TEST_SUITE_P(SubtractionThenAddition, Quiz, testing::Values(1, 2));

// The y accepts the offer, and the replay then runs through to the continue prompt without another
// key.
TEST(Quiz, ReplayOfASubtractionWorksItWithoutNamingOrPrompts) {
  const AddSubProblem p = predicted_problems(seed, 1)[0];
  DrillRun run(3, 1, wrong_answer_of(p, 1) + "{enter}y", seed);
  EXPECT_FALSE(run.run()) << "waits at the continue prompt after the problem";
  EXPECT_TRUE(run.shows(16, 2, "Your answer: " + wrong_answer_of(p, 1)));
  EXPECT_TRUE(run.shows(16, 33, p.text(slot_difference)));
  const std::string second_line = p.text(slot_first) + " + " + p.text(slot_negated_second) + " =";
  EXPECT_TRUE(run.holds(18, 24, second_line)) << run.cells(18, 1, 40);
  EXPECT_TRUE(run.shows(18, 33, p.text(slot_difference)));
  EXPECT_TRUE(run.shows(20, 2, "Change the sign of " + p.text(slot_second) + " and add."));
  EXPECT_EQ(run.cells(22, 2, 5), "Move ");
  EXPECT_TRUE(run.row_blank(21)) << "the offer was cleared";
  const int x1 = number_x(static_cast<int>(p.number(slot_first)));
  const int x2 = number_x(static_cast<int>(p.number(slot_difference)));
  // The marker is read on row 79 because the bar, drawn later, covers rows 80 and 81 from the
  // first number on.
  EXPECT_EQ(run.pixel(x1, 79), 2) << "marker";
  EXPECT_EQ(run.pixel(x2, 81), 1) << "bar";
  EXPECT_EQ(run.pixel(x2, 96), 3) << "arrow";
  // The beep, then the pauses after the first step and after the rewriting.
  EXPECT_EQ(run.platform.clock_s(), start_clock_s + drillkit::beep_length_s + 3.0);
  // After the answer to the offer nothing but the one wait that the keys ran out in.
  const auto events = run.events();
  ASSERT_GE(events.size(), 2u);
  // The last event is the wait for space or escape. A prompt within the replay would stand between
  // it and the y, or be the wait where the keys ran out.
  EXPECT_EQ(std::vector(events.end() - 2, events.end()),
            (std::vector<std::string>{"key y", "accepts {space} {esc}"}))
      << "no prompt inside the replay";
  EXPECT_EQ(run.lesson.state.right_count, 0);
}

TEST(Quiz, ReplayOfAnAdditionDrawsTheMoveAndTheArrowOnly) {
  // The first answer is wrong and takes no praise value, so the second problem follows without
  // extra draws.
  const auto problems = predicted_problems(seed, 2, 0);
  const AddSubProblem& p = problems[1];
  // The n declines the first offer and the space goes on to the addition. The capital Y also
  // checks that the offer accepts either case.
  DrillRun run(3, 2,
               wrong_answer_of(problems[0], 1) + "{enter}n " + wrong_answer_of(p, 2) + "{enter}Y",
               seed);
  EXPECT_FALSE(run.run());
  EXPECT_TRUE(run.shows(16, 2, "Your answer: " + wrong_answer_of(p, 2)));
  EXPECT_TRUE(run.shows(16, 33, p.text(slot_sum)));
  EXPECT_EQ(run.cells(21, 2, 5), "Move ");
  // An addition has no rewriting step, so the rows above the move text stay empty.
  EXPECT_TRUE(run.row_blank(19));
  EXPECT_TRUE(run.row_blank(20));
  const int x2 = number_x(static_cast<int>(p.number(slot_sum)));
  EXPECT_EQ(run.pixel(x2, 80), 1) << "bar";
  EXPECT_EQ(run.pixel(x2, 106), 2) << "arrow";
  const auto events = run.events();
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(std::vector(events.end() - 2, events.end()),
            (std::vector<std::string>{"key Y", "accepts {space} {esc}"}));
}

TEST(Quiz, TriesCountIsTheProblemsBegun) {
  // Each answer in this test is wrong, so no random values fall between the problems.
  const auto problems = predicted_problems(seed, 3, 0);
  const std::string wrong_then_no = "{enter}n";
  const std::string first = wrong_answer_of(problems[0], 1) + wrong_then_no;
  const std::string second = wrong_answer_of(problems[1], 2) + wrong_then_no;
  const std::string third = wrong_answer_of(problems[2], 3) + wrong_then_no;

  // Each problem takes its answer, the n and a space to continue. The last space matters too:
  // without it the loop would stop at the third prompt and run() would return false.
  DrillRun whole(3, 3, first + " " + second + " " + third + " ", seed);
  ASSERT_TRUE(whole.run());
  EXPECT_EQ(whole.lesson.state.tries_count, 3);
  EXPECT_EQ(whole.lesson.state.right_count, 0);

  // Escape at the second continue prompt ends the loop in the normal way, so run() still returns
  // true. The tries stay at 2 although the lesson was set to 3 problems.
  DrillRun stopped(3, 3, first + " " + second + "{esc}", seed);
  ASSERT_TRUE(stopped.run());
  EXPECT_EQ(stopped.lesson.state.tries_count, 2);
}

}  // namespace
