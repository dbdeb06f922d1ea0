// Option 3: one try at every digit, then praise or the correct answer and the first wrong step.
#include <gtest/gtest.h>

#include "worth_lesson.h"

namespace {

using worth_test::cells;
using worth_test::problem_of;
using worth_test::trimmed_row;
using worth_test::WorthLesson;

// One scripted run and what it must leave on the screen. `keys` holds the substituted digit, then
// the digits of the product, then those of the result: "7", "35", "38" for 5x + 3 with x = 7.
struct StepCase {
  const char* name;
  worth::SubstitutionProblem problem;
  const char* keys;
  const char* substitution;  // row 16 from column 13: the typed digit
  const char* computation;   // row 18 from column 13: the typed digits
  const char* diagnosis;     // row 21, or nullptr for praise
};

// Every digit is judged against the true number of its step; the first wrong step is named.
const StepCase cases[] = {
    {"all_right", problem_of(5, 'x', 3, 7),
     "7"
     "35"
     "38",
     "5(7) +  3  =", " 35  +  3  = 38 ", nullptr},
    {"wrong_substitution_and_product", problem_of(5, 'x', 3, 7),
     "6"
     "30"
     "38",
     "5(6) +  3  =", " 30  +  3  = 38 ", "You substituted the wrong number."},
    {"product_wrong_result_right", problem_of(5, 'x', 3, 7),
     "7"
     "34"
     "38",
     "5(7) +  3  =", " 34  +  3  = 38 ", "You multiplied incorrectly."},
    {"only_result_wrong", problem_of(5, 'x', 3, 7),
     "7"
     "35"
     "83",
     "5(7) +  3  =", " 35  +  3  = 83 ", "You added incorrectly."},
    {"one_digit_product_in_column_14", problem_of(2, 'k', 3, 4),
     "4"
     "8"
     "11",
     "2(4) +  3  =", " 8   +  3  = 11 ", nullptr},
    {"one_digit_product_wrong", problem_of(2, 'k', 3, 4),
     "4"
     "9"
     "12",
     "2(4) +  3  =", " 9   +  3  = 12 ", "You multiplied incorrectly."},
};

// A wrong digit does not change what later steps are judged against. After 6 for x, the product 30
// fits 5 times 6 but is still wrong against 35, and the diagnosis names the substitution because
// it came first.
TEST(WorthStepTest, ShowsTheTypedDigitsAndJudgesTheSteps) {
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorthLesson run(c.keys, 3);
    run.run(c.problem);
    // As many key events as scripted keys means the routine read the whole script.
    EXPECT_EQ(run.count_events("key"), static_cast<int>(std::string(c.keys).size()));
    EXPECT_EQ(run.count_events("beep"), 0);
    EXPECT_EQ(cells(run.screen(), 16, 13, 12), c.substitution);
    // A one-digit product leaves column 15 blank, so the plus sign stays in column 18 in both
    // layouts.
    EXPECT_EQ(cells(run.screen(), 18, 13, 16), c.computation);
    if (c.diagnosis) {
      EXPECT_EQ(trimmed_row(run.screen(), 12),
                "  The correct answer is " + c.problem.result_digits() + ".");
      EXPECT_EQ(trimmed_row(run.screen(), 21), std::string("  ") + c.diagnosis);
      // count_events matches the beginning of an event, so the full text here pins the tune
      // itself, while plain "tune" below rules out any tune.
      EXPECT_EQ(run.count_events("tune mb L15 n45n15n15"), 1);
      EXPECT_EQ(run.lesson.state.right_count, 0);
    } else {
      EXPECT_EQ(trimmed_row(run.screen(), 12), "");
      EXPECT_TRUE(run.is_praise(trimmed_row(run.screen(), 21)));
      EXPECT_EQ(run.count_events("tune"), 0);
      EXPECT_EQ(run.lesson.state.right_count, 1);
    }
  }
}

// The tune marks the moment the answer is missed, and the other times are measured from it: the
// diagnosis 0.75 s later and the end of the routine 2 s after that, which makes 2.75.
TEST(WorthStepTest, ShowsTheDiagnosisThreeQuartersOfASecondAfterTheAnswer) {
  WorthLesson run(
      "6"
      "35"
      "38",
      3);
  run.run(problem_of(5, 'x', 3, 7));
  const std::vector<double> tunes = run.event_times("tune");
  ASSERT_EQ(tunes.size(), 1u);
  const double missed = tunes[0];
  EXPECT_EQ(trimmed_row(run.seen_at(missed), 12), "  The correct answer is 38.");
  EXPECT_EQ(trimmed_row(run.seen_at(missed), 21), "");
  EXPECT_EQ(trimmed_row(run.seen_at(missed + 0.75), 21), "  You substituted the wrong number.");
  EXPECT_DOUBLE_EQ(run.elapsed_s(), missed + 2.75) << "then 2 s before the routine ends";
  // A pause with no length given adds 2 s, from 2.75 to 4.75, so the shorter wait before the
  // diagnosis has not become the new default.
  run.lesson.pause();
  EXPECT_DOUBLE_EQ(run.elapsed_s(), missed + 4.75) << "the given length held once";
}

struct StopCase {
  const char* keys;
  std::vector<worth_test::Place> seen;
};

// Where the routine waits after these keys of 5x + 3 with x = 7.
const StopCase stops[] = {
    {"", {{21, 1, "  Substitute for the x: "}, {16, 13, "5(_) +  3  = "}}},
    {"7", {{21, 1, "  Multiply. "}, {18, 13, " _ "}}},
    {"73", {{18, 13, " 3_ "}}},
    {"735", {{21, 1, "  Now add. "}, {18, 13, " 35  +  3  = _ "}}},
};

// Each script stops short of a full answer, so the run ends where the next key is awaited and the
// screen still shows that prompt. Only the listed places are compared.
TEST(WorthStepTest, AsksTheStepsInTurn) {
  for (const StopCase& c : stops) {
    SCOPED_TRACE(c.keys);
    WorthLesson run(c.keys, 3);
    run.run(problem_of(5, 'x', 3, 7));
    worth_test::expect_places(run.screen(), c.seen);
  }
}

}  // namespace
