/*
 * Checks the layout of a new problem: what is cleared, where the equation appears, and that the
 * box takes its width from the text.
 */
#include "problem_screen.h"

#include <gtest/gtest.h>

#include "balance_lesson.h"

namespace {

using namespace balance_test;

TEST(ShowLinearEquation, ClearsFromRow9AndShowsTheEquationTwice) {
  struct Case {
    balance::LinearEquation equation;
    const char* in_box;  // row 13, columns 14 to 25
  };
  for (const Case& c : {Case{example, " 5x + 3 = 38"}, Case{{2, 1, 1, 'v'}, " 2v + 1 = 3 "}}) {
    SCOPED_TRACE(c.equation.text());
    BalanceLesson run(1);
    drillkit::Screen& screen = run.machine.screen();
    // Row 8 lies just above the cleared part and must survive; rows 9 and 22 lie within it and
    // must not.
    for (int row : {8, 9, 22}) {
      screen.locate(row, 1);
      screen.print("left over");
    }
    balance::WorkBox box;
    balance::show_linear_equation(run.lesson, c.equation, box);
    EXPECT_EQ(trimmed_row(screen, 8), "left over");
    EXPECT_EQ(trimmed_row(screen, 9), "");
    EXPECT_EQ(trimmed_row(screen, 22), "");
    EXPECT_EQ(trimmed_row(screen, 10), "  Solve this equation:  " + c.equation.text());
    EXPECT_EQ(cells(screen, 13, 14, 12), c.in_box);
    // 91 pixels for the 11 characters of the example, 83 for the 10 of 2v + 1 = 3.
    EXPECT_EQ(box.work_width(), 8 * static_cast<int>(c.equation.text().size()) + 3);
  }
}

}  // namespace
