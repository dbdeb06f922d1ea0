#include <gtest/gtest.h>

#include "balance_lesson.h"
#include "balance_options.h"

namespace {

using namespace balance_test;

TEST(BalanceGuided, AsksWhatToSubtract) {
  BalanceLesson run(2);
  run.run();
  ASSERT_TRUE(run.ran_out_of_keys);
  EXPECT_EQ(trimmed_row(run.machine.screen(), 21), placed({{3, "Subtract _?_ from each side."}}));
  EXPECT_EQ(run.machine.screen().cursor_column(), 32);  // the digit goes behind the blank
}

// The first answer (constant 3) and what follows it until the second question.
TEST(BalanceGuided, FirstAnswerIsPraisedOrCorrectedBeforeTheSecondQuestion) {
  struct Case {
    const char* key;
    bool right;
    double second_question_at;  // a wrong answer: a beep and one pause more
  };
  for (const Case& c :
       {Case{"3", true, 1.5}, Case{"4", false, 0.25 + 3}, Case{"0", false, 0.25 + 3}}) {
    SCOPED_TRACE(c.key);
    BalanceLesson run(2, c.key);
    run.run();
    ASSERT_TRUE(run.ran_out_of_keys);
    const drillkit::Screen& during_pause = run.seen_at(c.second_question_at - 0.01);
    std::string row_21 = trimmed_row(during_pause, 21);
    if (c.right)
      EXPECT_TRUE(run.is_praise(row_21)) << row_21;
    else
      EXPECT_EQ(row_21, placed({{3, "Subtract 3 from each side."}}));
    // The steps are written out at once, whatever was typed.
    EXPECT_EQ(cells(during_pause, 14, 14, 12), "    - 3   -3");
    EXPECT_EQ(cells(during_pause, 16, 14, 12), " 5x     = 35");
    EXPECT_DOUBLE_EQ(run.elapsed_s(), c.second_question_at);
    EXPECT_EQ(run.events("beep").size(), c.right ? 0u : 1u);
    const drillkit::Screen& now = run.machine.screen();
    EXPECT_EQ(trimmed_row(now, 21), placed({{3, "Divide each side by ___ ?"}}));
    EXPECT_EQ(cells(now, 18, 14, 12), std::string(12, ' '));
    EXPECT_EQ(run.lesson.state.right_count, 0);  // option 2 is not scored
  }
}

// The second answer (coefficient 5), after a right first one.
TEST(BalanceGuided, SecondAnswerIsPraisedOrCorrectedThenTheDivisionIsWritten) {
  const std::string solved = "  x     =  7";
  const std::string unsolved(12, ' ');
  struct Case {
    const char* keys;
    bool right;
    double answer_seen_at;
    const std::string& row_18_then;  // a correction stays a pause before the division
    double end_at;
  };
  for (const Case& c :
       {Case{"35", true, 1.5, solved, 1.5 + 1.5}, Case{"30", false, 1.75, unsolved, 1.5 + 0.25 + 3},
        Case{"39", false, 1.75, unsolved, 1.5 + 0.25 + 3}}) {
    SCOPED_TRACE(c.keys);
    BalanceLesson run(2, c.keys);
    run.run();
    ASSERT_FALSE(run.ran_out_of_keys);
    const drillkit::Screen& after_answer = run.seen_at(c.answer_seen_at);
    std::string row_21 = trimmed_row(after_answer, 21);
    if (c.right)
      EXPECT_TRUE(run.is_praise(row_21)) << row_21;
    else
      EXPECT_EQ(row_21, placed({{3, "Divide each side by 5."}}));
    EXPECT_EQ(cells(after_answer, 18, 14, 12), c.row_18_then);
    EXPECT_EQ(run.events("beep").size(), c.right ? 0u : 1u);
    EXPECT_DOUBLE_EQ(run.elapsed_s(), c.end_at);
    const drillkit::Screen& end = run.machine.screen();
    EXPECT_EQ(cells(end, 18, 14, 12), solved);
    EXPECT_EQ(end.pixel(112 + 91, 116), 3);  // the rule across the box
    EXPECT_TRUE(run.events("tune").empty());
  }
}

}  // namespace
