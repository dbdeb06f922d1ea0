/*
 * Checks option 1, the demonstration that solves the equation without any answer from the student.
 * One test follows the example through time on the recorded screens, the other compares the
 * finished working of equations with one-digit and two-digit numbers, column by column.
 */
#include <gtest/gtest.h>

#include "balance_lesson.h"
#include "balance_options.h"

namespace {

using namespace balance_test;

// Rows 13 to 18 inside the box (columns 14 to 25), the rest as whole rows.
std::string shown(const drillkit::Screen& screen, int row) {
  // The outlines cross the text rows beside the box, so only the cells inside it can be compared
  // as text there.
  return row >= 13 && row <= 18 ? cells(screen, row, 14, 12) : trimmed_row(screen, row);
}

const std::string empty_box_row(12, ' ');

TEST(BalanceDemonstrate, ShowsEachStepForItsPauses) {
  BalanceLesson run(1);
  run.run();
  struct Sight {
    double at;
    int row;
    std::string text;
  };
  // The steps come 1.5 seconds apart: first a message, a pause later the working it announces. The
  // empty rows listed just before each step make sure that nothing is written too early, such as
  // row 16 at 4.5 before " 5x     = 35" at 6.
  const Sight sights[] = {
      {0, 21, ""},
      {0, 14, empty_box_row},
      {1.5, 21, placed({{3, "Subtract 3 from both sides."}})},
      {1.5, 14, empty_box_row},
      {3, 14, "    - 3   -3"},
      {4.5, 21, placed({{3, "Subtract 3 from both sides."}})},
      {4.5, 16, empty_box_row},
      {6, 21, ""},
      {6, 16, " 5x     = 35"},
      {7.5, 21, placed({{3, "Divide by 5. (the coefficient)"}})},
      {7.5, 18, empty_box_row},
      {9, 18, "  x     =  7"},
      {9, 13, " 5x + 3 = 38"},
  };
  for (const Sight& s : sights)
    EXPECT_EQ(shown(run.seen_at(s.at), s.row), s.text) << "row " << s.row << " at " << s.at;
  EXPECT_DOUBLE_EQ(run.elapsed_s(), 10.5);
  EXPECT_EQ(run.events("tune"), std::vector<std::string>(2, "tune mb l35 n45n40"));
  // Each tune sounds together with its message, "Subtract" at 1.5 and "Divide" at 7.5.
  EXPECT_EQ(run.event_times("tune"), (std::vector<double>{1.5, 7.5}));
  EXPECT_TRUE(run.events("beep").empty());
  EXPECT_TRUE(run.events("key").empty());
  EXPECT_EQ(run.lesson.state.right_count, 0);
}

TEST(BalanceDemonstrate, KeepsTheUnitsColumnForOneAndTwoDigitNumbers) {
  struct Case {
    balance::LinearEquation equation;
    const char* row_13;
    const char* row_14;
    const char* row_16;
    const char* row_18;
  };
  // The strings start at column 14, so their last character is column 25. Row 13 is plain text
  // from column 15, which puts a one-digit right side in column 24, while products and solutions
  // keep their last digit in column 25.
  const Case cases[] = {
      {example, " 5x + 3 = 38", "    - 3   -3", " 5x     = 35", "  x     =  7"},
      // one-digit right side and product: "-1" starts under the 3
      {{2, 1, 1, 'v'}, " 2v + 1 = 3 ", "    - 1   -1", " 2v     =  2", "  v     =  1"},
      // two-digit right side, one-digit product
      {{2, 4, 9, 'k'}, " 2k + 9 = 17", "    - 9   -9", " 2k     =  8", "  k     =  4"},
      {{9, 9, 9, 'z'}, " 9z + 9 = 90", "    - 9   -9", " 9z     = 81", "  z     =  9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equation.text());
    BalanceLesson run(1);
    run.run(c.equation);
    const drillkit::Screen& screen = run.machine.screen();
    EXPECT_EQ(cells(screen, 13, 14, 12), c.row_13);
    EXPECT_EQ(cells(screen, 14, 14, 12), c.row_14);
    EXPECT_EQ(cells(screen, 16, 14, 12), c.row_16);
    EXPECT_EQ(cells(screen, 18, 14, 12), c.row_18);
  }
}

}  // namespace
