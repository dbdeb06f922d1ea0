/*
 * Checks the picture that show_substitution_problem leaves on the screen, by reading back both
 * text cells and single pixels. The tests here build a WorthLesson with no keys and a chosen
 * option, lay a problem out and then inspect the result. has_outline shows that a line is drawn
 * without gaps and column_free_of that the pixels beside it are clear, so together they pin down
 * where the line begins and ends.
 */
#include "problem_screen.h"

#include <gtest/gtest.h>

#include <vector>

#include "worth_lesson.h"

namespace {

using worth_test::cells;
using worth_test::problem_of;
using worth_test::WorthLesson;

// Both corners are inclusive, with x1 <= x2 and y1 <= y2. A reversed pair makes its loop run zero
// times, so those edges would pass unchecked.
struct Rectangle {
  int x1, y1, x2, y2;
};

// Every pixel of the rectangle's one-pixel edges has `colour`.
::testing::AssertionResult has_outline(const drillkit::Screen& screen, Rectangle r, int colour) {
  for (int x = r.x1; x <= r.x2; ++x) {
    for (int y : {r.y1, r.y2}) {
      if (screen.pixel(x, y) != colour)
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is colour " << screen.pixel(x, y);
    }
  }
  for (int y = r.y1; y <= r.y2; ++y) {
    for (int x : {r.x1, r.x2}) {
      if (screen.pixel(x, y) != colour)
        return ::testing::AssertionFailure()
               << "(" << x << ", " << y << ") is colour " << screen.pixel(x, y);
    }
  }
  return ::testing::AssertionSuccess();
}

// Pixel rows `y1`..`y2` of column x hold no pixel of `colour`.
bool column_free_of(const drillkit::Screen& screen, int x, int y1, int y2, int colour) {
  for (int y = y1; y <= y2; ++y) {
    if (screen.pixel(x, y) == colour) return false;
  }
  return true;
}

TEST(ProblemScreen, FramesTheStatementAndUnderlinesTheExpression) {
  WorthLesson run("", 1);
  worth::show_substitution_problem(run.lesson, problem_of(5, 'x', 3, 7));
  const drillkit::Screen& screen = run.screen();
  EXPECT_EQ(cells(screen, 9, 7, 28), " Evaluate 5x + 3 when x = 7.");
  // The three frames are nested one pixel apart, each in its own colour, so an edge shifted by one
  // pixel shows up as a wrong colour.
  EXPECT_TRUE(has_outline(screen, {47, 59, 276, 80}, 1));
  EXPECT_TRUE(has_outline(screen, {46, 58, 277, 81}, 2));
  EXPECT_TRUE(has_outline(screen, {45, 57, 278, 82}, 3));
  EXPECT_EQ(screen.pixel(48, 61), 0) << "inside the frames";
  EXPECT_EQ(screen.pixel(44, 56), 0) << "outside the frames";
  // The bar under "5x + 3": columns 16 to 21 of row 9, two pixel rows just below it.
  EXPECT_TRUE(has_outline(screen, {128, 75, 176, 76}, 2));
  // The bar is only two pixel rows high, so the outline check covers all of it. These probes take
  // the columns just outside its ends, 127 and 177, and then the rows directly above and below it.
  EXPECT_TRUE(column_free_of(screen, 127, 72, 79, 2));
  EXPECT_TRUE(column_free_of(screen, 177, 72, 79, 2));
  EXPECT_TRUE(column_free_of(screen, 150, 72, 74, 2));
  EXPECT_TRUE(column_free_of(screen, 150, 77, 79, 2));
}

// The rows in `blank_rows` must avoid the box's own edges. With text rows 8 pixels high, option
// 4's edges at pixel rows 93 to 95 and 121 to 123 fall in text rows 12 and 16, so these two are
// not listed for it.
struct BoxCase {
  int option;
  int top, bottom;  // the innermost edge rows
  std::vector<int> blank_rows;
};

// Options 1 to 3 work the steps in a tall box (rows 14 to 18), option 4 in a low one whose
// edges cross rows 12 and 16.
const BoxCase box_cases[] = {{1, 99, 149, {12, 16, 18, 21}},
                             {2, 99, 149, {12, 16, 18, 21}},
                             {3, 99, 149, {12, 16, 18, 21}},
                             {4, 95, 121, {18, 21}}};

TEST(ProblemScreen, DrawsTheWorkBoxForTheOption) {
  for (const BoxCase& c : box_cases) {
    SCOPED_TRACE(c.option);
    WorthLesson run("", c.option);
    worth::show_substitution_problem(run.lesson, problem_of(5, 'x', 3, 7));
    const drillkit::Screen& screen = run.screen();
    // The border is three pixels thick and grows outwards. For option 1 the last pass, i = 2,
    // checks the rectangle from (82, 97) to (228, 151).
    for (int i = 0; i < 3; ++i) {
      EXPECT_TRUE(has_outline(screen, {84 - i, c.top - i, 226 + i, c.bottom + i}, 2));
    }
    EXPECT_EQ(screen.pixel(85, c.top + 1), 0) << "inside the box";
    // Starts at row 84 because the statement's frames, one of them also in colour 2, reach down to
    // row 82.
    EXPECT_TRUE(column_free_of(screen, 81, 84, 199, 2)) << "left of the box";
    EXPECT_TRUE(column_free_of(screen, 84, c.bottom + 3, 199, 2)) << "below the box";
    EXPECT_TRUE(column_free_of(screen, 84, 84, c.top - 3, 2)) << "above the box";
    EXPECT_EQ(cells(screen, 14, 13, 13), " 5x  +  3  = ");
    for (int row : c.blank_rows) {
      EXPECT_EQ(cells(screen, row, 12, 17), std::string(17, ' ')) << "row " << row;
    }
  }
}

// Row 21 stands for an old diagnosis that must go, while row 7 lies above the area the problem may
// touch.
TEST(ProblemScreen, ClearsWhatThePreviousProblemLeft) {
  WorthLesson run("", 3);
  run.lesson.screen.locate(21, 3);
  run.lesson.screen.print("You added incorrectly.");
  run.lesson.screen.locate(7, 1);
  run.lesson.screen.print("frame");
  worth::show_substitution_problem(run.lesson, problem_of(9, 'z', 9, 9));
  EXPECT_EQ(worth_test::trimmed_row(run.screen(), 21), "");
  EXPECT_EQ(cells(run.screen(), 7, 1, 5), "frame") << "row 7 is not the problem's";
  EXPECT_EQ(cells(run.screen(), 9, 8, 27), "Evaluate 9z + 9 when z = 9.");
}

}  // namespace
