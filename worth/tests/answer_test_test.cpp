// Option 4: only the final value is typed, after the "=" of the work line.
#include <gtest/gtest.h>

#include "worth_lesson.h"

namespace {

using worth_test::cells;
using worth_test::problem_of;
using worth_test::trimmed_row;
using worth_test::WorthLesson;

// One problem with the keys typed for it. The expected cells include the blanks around the digits,
// so a stray character there fails the case too.
struct AnswerCase {
  const char* name;
  worth::SubstitutionProblem problem;
  const char* keys;
  const char* answer;  // row 14 from column 24
  bool right;
};

// 5 * 7 + 3 = 38 is missed once in each digit, and 2 * 1 + 1 = 3 covers a result that takes a
// single key.
const AnswerCase cases[] = {
    {"right", problem_of(5, 'x', 3, 7), "38", "= 38 ", true},
    {"tens_wrong", problem_of(5, 'x', 3, 7), "48", "= 48 ", false},
    {"units_wrong", problem_of(5, 'x', 3, 7), "39", "= 39 ", false},
    {"one_digit_result", problem_of(2, 'x', 1, 1), "3", "= 3  ", true},
    {"one_digit_result_wrong", problem_of(2, 'x', 1, 1), "4", "= 4  ", false},
};

TEST(WorthAnswerTest, PraisesOrGivesTheCorrectAnswer) {
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    WorthLesson run(c.keys, 4);
    run.run(c.problem);
    // The digits stay on the work line as typed, even wrong ones: column 24 holds the equals sign,
    // and the answer starts in 26.
    EXPECT_EQ(cells(run.screen(), 14, 24, 5), c.answer);
    if (c.right) {
      EXPECT_TRUE(run.is_praise(trimmed_row(run.screen(), 18))) << trimmed_row(run.screen(), 18);
      EXPECT_EQ(run.lesson.state.right_count, 1);
      EXPECT_EQ(run.count_events("tune"), 0);
    } else {
      EXPECT_EQ(trimmed_row(run.screen(), 18),
                "  The correct answer is " + c.problem.result_digits() + ".");
      EXPECT_EQ(run.lesson.state.right_count, 0);
      EXPECT_EQ(run.event_times("tune mb L15 n45n15n15").size(), 1u);
      // The only time that passes after the tune is the routine's own pause of 2 s.
      EXPECT_DOUBLE_EQ(run.elapsed_s(), run.event_times("tune")[0] + 2);
    }
    // After a right answer the next pause, wherever it comes, is a short one.
    const double before_s = run.machine.clock_s();
    // The routine has already returned; this extra pause shows whether it left the 1 s length
    // behind.
    run.lesson.pause();
    EXPECT_DOUBLE_EQ(run.machine.clock_s(), before_s + (c.right ? 1 : 2));
  }
}

// With no keys to read, the run stops at the first blank, in column 26, and column 27 has to be
// empty.
TEST(WorthAnswerTest, LeavesOneBlankForAOneDigitResult) {
  WorthLesson run("", 4);
  run.run(problem_of(2, 'x', 1, 1));
  EXPECT_EQ(cells(run.screen(), 14, 24, 4), "= _ ");
}

// After the 3 in column 26 a second blank must appear in column 27, since 38 has two digits.
TEST(WorthAnswerTest, AsksBothDigitsOfATwoDigitResult) {
  WorthLesson run("3", 4);
  run.run(problem_of(5, 'x', 3, 7));
  EXPECT_EQ(cells(run.screen(), 14, 24, 5), "= 3_ ");
}

}  // namespace
