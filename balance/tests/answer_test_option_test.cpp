/*
 * Checks option 4, where a single digit answers the example equation 5x + 3 = 38: what the screen
 * shows afterwards, whether the answer is counted and how long the pause lasts.
 */
#include <gtest/gtest.h>

#include "balance_lesson.h"
#include "balance_options.h"

namespace {

using namespace balance_test;

TEST(BalanceTest, PraisesOnlyTheThirdOfThreeRightAnswersEachFollowedByAShortPause) {
  // One lesson takes all three answers, so the count of right ones carries over; each run lays out
  // the equation again and uses up one 7.
  BalanceLesson run(4, "777");
  for (int answer = 1; answer <= 3; ++answer) {
    SCOPED_TRACE(answer);
    double began = run.elapsed_s();
    run.run();
    const drillkit::Screen& screen = run.machine.screen();
    EXPECT_EQ(run.lesson.state.right_count, answer);
    EXPECT_DOUBLE_EQ(run.elapsed_s() - began, 0.5);
    EXPECT_EQ(cells(screen, 18, 14, 12), "  x     = 7 ");
    if (answer < 3) {
      EXPECT_EQ(trimmed_row(screen, 21), "");
      EXPECT_EQ(trimmed_row(screen, 22), placed({{3, "Your answer:"}}));
    } else {
      EXPECT_TRUE(run.is_praise(trimmed_row(screen, 21))) << trimmed_row(screen, 21);
      EXPECT_EQ(trimmed_row(screen, 22), "");
    }
  }
}

TEST(BalanceTest, WrongAnswerShowsTheSolutionOnRow22ForAPause) {
  BalanceLesson run(4, "0");
  run.run();
  const drillkit::Screen& screen = run.machine.screen();
  EXPECT_EQ(cells(screen, 18, 14, 12), "  x     = 0 ");
  EXPECT_EQ(trimmed_row(screen, 21), "");
  EXPECT_EQ(trimmed_row(screen, 22), placed({{3, "Sorry, the correct answer is 7."}}));
  // The rule is as long as the text, without the box's extra 3: its last pixel is at 112 + 8 · 11
  // = 200.
  EXPECT_EQ(screen.pixel(200, 116), 3);
  EXPECT_EQ(screen.pixel(201, 116), 0);
  EXPECT_EQ(run.lesson.state.right_count, 0);
  EXPECT_DOUBLE_EQ(run.elapsed_s(), 1.5);
}

}  // namespace
