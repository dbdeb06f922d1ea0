// Option 2: the drill plots the first number and makes the move, the student answers.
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

// The expected texts and pixels are worked out from this seed at run time, so no problem is
// written into the tests as a literal.
constexpr double seed = 4321;

// Where option 2 puts things for the problem of a run's number 1 (a subtraction) or
// number 2 (an addition).
struct GuidedCase {
  int problem_number;
  bool right;
  int prompt_row, answer_row, correction_row;
};

std::string praise_row_text(DrillRun& run) {
  return run.cells(21, 1, 40);
}

// The wording of the praise depends on a random value, so either form is accepted: one that ends
// in the student's name or the fixed phrase.
bool is_praise(const std::string& row) {
  return row.find("Ann!") != std::string::npos || row.find("Exactly right!") != std::string::npos;
}

class Guided : public testing::TestWithParam<GuidedCase> {};

// Plays one problem up to its feedback and checks the prompt, the answer, the drawing and the
// message rows. The expected rows come from the case, because subtractions and additions lay out
// the text differently.
TEST_P(Guided, ShowsTheAnswerThenPraisesOrCorrects) {
  const GuidedCase& c = GetParam();
  // A right first answer takes one random value for its praise.
  const auto problems = predicted_problems(seed, 2, 1);
  std::string keys;
  // To reach the addition, the first problem is answered rightly and the space passes its continue
  // prompt. That right answer is what makes the one draw between the predicted problems correct.
  if (c.problem_number == 2) keys = answer_of(problems[0], 1) + "{enter} ";
  const AddSubProblem& p = problems[c.problem_number - 1];
  const std::string answer = answer_of(p, c.problem_number);
  const std::string typed = c.right ? answer : wrong_answer_of(p, c.problem_number);
  DrillRun run(2, 2, keys + typed + "{enter}", seed);
  // The script ends with the answer's enter key, so the drill stops at the next wait and the
  // feedback is still on the screen when it is read.
  EXPECT_FALSE(run.run()) << "waits at the continue prompt after the problem";

  EXPECT_TRUE(run.shows(c.prompt_row, 2, "Your answer: " + typed));
  EXPECT_TRUE(run.shows(c.answer_row, 33, answer));
  // The arrow's apex and the bar's end both lie at the x of the correct answer, also when the
  // typed answer was wrong.
  const int x_answer = number_x(std::stoi(answer));
  EXPECT_EQ(run.pixel(x_answer, 96), 3) << "arrow";
  EXPECT_EQ(run.pixel(x_answer, 80), 1) << "bar";
  const std::vector<std::string> events = run.events();
  const auto beeps = std::count(events.begin(), events.end(), "beep");
  if (c.right) {
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(is_praise(praise_row_text(run))) << praise_row_text(run);
    EXPECT_TRUE(run.row_blank(20));
    EXPECT_TRUE(run.row_blank(22));
  } else {
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(run.shows(c.correction_row, 2, "The correct answer is " + answer + "."));
    // The working shown before the answer used rows in this range, so the rows without the
    // correction must have been cleared: 20 and 22 for the subtraction, 21 and 22 for the
    // addition.
    for (int row = 20; row <= 22; ++row)
      if (row != c.correction_row) {
        EXPECT_TRUE(run.row_blank(row)) << row;
      }
  }
  EXPECT_EQ(run.lesson.state.right_count, 0) << "option 2 is not scored";
}

// Both operations are crossed with both outcomes. The last three numbers are the prompt, answer
// and correction rows, and they depend on the operation alone.
INSTANTIATE_TEST_SUITE_P(RightAndWrong, Guided,
                         testing::Values(GuidedCase{1, true, 17, 18, 21},
                                         GuidedCase{1, false, 17, 18, 21},
                                         GuidedCase{2, true, 16, 16, 20},
                                         GuidedCase{2, false, 16, 16, 20}));

// With no keys at all the drill stops at its first wait, so the screen holds exactly what is shown
// before the student answers.
TEST(Guided, SubtractionShowsTheRewritingAndTheMoveBeforeAsking) {
  const AddSubProblem p = predicted_problems(seed, 1)[0];
  DrillRun run(2, 1, "", seed);
  EXPECT_FALSE(run.run()) << "waits for the answer";
  // Subtracting turns the sign round: 3 - -4 is worked as 3 + 4, so a negative second number moves
  // to the right. The addition test below has the opposite rule.
  const std::string direction = p.number(slot_second) < 0 ? "right" : "left";
  const std::string statement = p.text(slot_first) + " - " + p.text(slot_second) + " =";
  EXPECT_TRUE(run.holds(16, 24, statement)) << run.cells(16, 1, 40);
  const std::string second_line = p.text(slot_first) + " + " + p.text(slot_negated_second) + "=";
  EXPECT_TRUE(run.shows(18, 24, second_line)) << "nothing after it before the answer";
  EXPECT_TRUE(run.shows(20, 2, "Change the sign of " + p.text(slot_second) + " and add."));
  EXPECT_TRUE(
      run.shows(22, 2, "Move " + p.text(slot_negated_second) + ".  (To the " + direction + ")"));
  EXPECT_TRUE(run.shows(17, 2, "Your answer:"));
  // An addition has its prompt on row 16, a subtraction on row 17; this checks that the prompt
  // wasn't put on the addition's row.
  EXPECT_EQ(run.cells(16, 2, 14), std::string(14, ' '));
  // Pauses after the first step, the point and the rewriting, after the move text; none
  // after the bar.
  EXPECT_EQ(run.platform.clock_s(), start_clock_s + 6.0);
}

TEST(Guided, AdditionShowsTheFirstStepAndTheMoveBeforeAsking) {
  // No draws in between, because the first answer is wrong and takes no random value for praise.
  const auto problems = predicted_problems(seed, 2, 0);
  DrillRun run(2, 2, wrong_answer_of(problems[0], 1) + "{enter} ", seed);
  EXPECT_FALSE(run.run()) << "waits for the second answer";
  const AddSubProblem& p = problems[1];
  const std::string direction = p.number(slot_second) < 0 ? "left" : "right";
  const std::string statement = p.text(slot_first) + " + " + p.text(slot_second) + " =";
  EXPECT_TRUE(run.holds(16, 24, statement)) << run.cells(16, 1, 40);
  EXPECT_TRUE(run.shows(20, 2, "I'll plot the first point."));
  EXPECT_TRUE(run.shows(22, 2, "Move " + p.text(slot_second) + ".  (To the " + direction + ")"));
  EXPECT_TRUE(run.shows(16, 2, "Your answer:"));
  // The first problem takes its four pauses (6.0), the beep for the wrong answer and one more
  // pause of 1.5. The addition then adds four pauses of its own before it asks.
  const double problem_2_start = start_clock_s + 6.0 + drillkit::beep_length_s + 1.5;
  EXPECT_EQ(run.platform.clock_s(), problem_2_start + 4 * 1.5);
}

}  // namespace
