/*
 * Checks option 3, where the student types the solution. A right digit is praised and counted at
 * once; a wrong one brings up the solution and, a pause later, the offer of a demonstration, which
 * n declines and y starts. The scripts end at different points to catch each of these stages.
 */
#include <gtest/gtest.h>

#include "balance_lesson.h"
#include "balance_options.h"

namespace {

using namespace balance_test;

TEST(BalanceQuiz, AsksForTheSolutionUnderARuleAsLongAsTheEquation) {
  BalanceLesson run(3);
  run.run();
  ASSERT_TRUE(run.ran_out_of_keys);
  const drillkit::Screen& screen = run.machine.screen();
  EXPECT_EQ(trimmed_row(screen, 21), placed({{3, "Your answer:"}}));
  // Column 24 is still blank here: the typed digit goes there, one column left of where the
  // demonstration prints the solution.
  EXPECT_EQ(cells(screen, 18, 14, 12), "  x     =   ");
  EXPECT_EQ(screen.pixel(200, 116), 3);  // 8 · 11 pixels from x 112
  EXPECT_EQ(screen.pixel(201, 116), 0);
}

TEST(BalanceQuiz, RightAnswerIsPraisedAndCounted) {
  BalanceLesson run(3, "7");
  run.run();
  const drillkit::Screen& screen = run.machine.screen();
  EXPECT_EQ(cells(screen, 18, 14, 12), "  x     = 7 ");
  EXPECT_TRUE(run.is_praise(trimmed_row(screen, 21))) << trimmed_row(screen, 21);
  EXPECT_EQ(run.lesson.state.right_count, 1);
  // Praise adds no pause of its own in this option.
  EXPECT_DOUBLE_EQ(run.elapsed_s(), 0);
}

TEST(BalanceQuiz, WrongAnswerGivesTheSolutionAndTheOfferToShowIt) {
  BalanceLesson run(3, "6");
  run.run();
  ASSERT_TRUE(run.ran_out_of_keys);  // waiting for yes or no
  const drillkit::Screen& screen = run.machine.screen();
  // The last screen at time 0, before the pause that separates the correction from the offer.
  const drillkit::Screen& before_offer = run.seen_at(0);
  EXPECT_EQ(trimmed_row(before_offer, 21), placed({{3, "Sorry, the correct answer is 7."}}));
  EXPECT_EQ(trimmed_row(before_offer, 23), "");
  EXPECT_EQ(trimmed_row(screen, 23), placed({{3, "Shall I show you this one?"}}));
  // The offer fills columns 3 to 28, and the cursor waits after one blank.
  EXPECT_EQ(screen.cursor_column(), 30);
  EXPECT_DOUBLE_EQ(run.elapsed_s(), 1.5);
}

TEST(BalanceQuiz, NoLeavesTheMessageAndTheTypedDigit) {
  // The x is neither yes nor no and is passed over; the capital N counts as no.
  BalanceLesson run(3, "6xN");
  run.run();
  ASSERT_FALSE(run.ran_out_of_keys);
  const drillkit::Screen& screen = run.machine.screen();
  EXPECT_EQ(cells(screen, 18, 14, 12), "  x     = 6 ");
  EXPECT_EQ(trimmed_row(screen, 21), placed({{3, "Sorry, the correct answer is 7."}}));
  EXPECT_EQ(trimmed_row(screen, 23), placed({{3, "Shall I show you this one?"}}));
  EXPECT_EQ(run.lesson.state.right_count, 0);
  EXPECT_DOUBLE_EQ(run.elapsed_s(), 1.5);
  EXPECT_TRUE(run.events("tune").empty());
}

TEST(BalanceQuiz, YesWipesTheAnswerAndRunsTheWholeDemonstration) {
  BalanceLesson run(3, "6y");
  run.run();
  ASSERT_FALSE(run.ran_out_of_keys);
  // Right after the yes: the box below the rule and rows 21 to 25 are empty.
  const drillkit::Screen& wiped = run.seen_at(1.5);
  // The typed 6 has to go before the demonstration starts, or it would stay in column 24 beside
  // the 7 printed in column 25.
  for (int row : {16, 17, 18}) EXPECT_EQ(cells(wiped, row, 14, 12), std::string(12, ' '));
  for (int row = 21; row <= 25; ++row) EXPECT_EQ(trimmed_row(wiped, row), "") << row;
  const drillkit::Screen& end = run.machine.screen();
  EXPECT_EQ(cells(end, 14, 14, 12), "    - 3   -3");
  EXPECT_EQ(cells(end, 18, 14, 12), "  x     =  7");  // printed by the program: column 25
  EXPECT_EQ(trimmed_row(end, 21), placed({{3, "Divide by 5. (the coefficient)"}}));
  for (int row = 22; row <= 25; ++row) EXPECT_EQ(trimmed_row(end, row), "") << row;
  EXPECT_EQ(run.events("tune").size(), 2u);
  // The pause before the offer, then the full 10.5 seconds of a demonstration as in option 1.
  EXPECT_DOUBLE_EQ(run.elapsed_s(), 1.5 + 10.5);
  // Seeing the solution worked out does not turn the wrong answer into a right one.
  EXPECT_EQ(run.lesson.state.right_count, 0);
}

}  // namespace
