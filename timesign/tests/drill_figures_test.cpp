/*
 * Checks the drill's figures by reading character cells and single pixels back from a screen held
 * in memory. The first tests call the drawing functions directly on a blank screen; the later ones
 * go through show_problem or a whole option run, which shows that each figure lands in the right
 * place relative to the text. Cells are 8 pixels wide and high and counted from 1, so column c
 * starts at x = 8 * (c - 1) and row r at y = 8 * (r - 1).
 */
#include "drill_figures.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "drillkit/screen_text.h"
#include "timesign_rig.h"

namespace timesign {
namespace {

using drillkit::read_cell;

// The sign sentences stay blank because the counter tests compare none of them.
MulDivProblem problem(float a, float b) {
  return mul_div_problem_of(a, b, Operation::multiply, SignSentences{});
}

// The counters' cells hold one symbol 1..6 and every other cell inside the frame (rows 10 to
// 17, columns 6 to 22) is blank; row 8 holds the column numbers with their digits in columns
// 6, 8, ...
void expect_counter_picture(const drillkit::Screen& screen, int rows, int columns) {
  // The top left counter is present in every picture, so it supplies the symbol that the other
  // counters must match.
  const int symbol = read_cell(screen, 10, 6);
  EXPECT_GE(symbol, 1);
  EXPECT_LE(symbol, 6);
  std::string numbers(40, ' ');
  // The string counts from 0 and the screen from 1: j = 1 writes index 5, which is column 6, and j
  // = 9 writes index 21, column 22. One character per number is enough up to 9.
  for (int j = 1; j <= columns; ++j) numbers[2 * j + 3] = static_cast<char>('0' + j);
  EXPECT_EQ(drillkit::screen_text_row(screen, 8), numbers);
  for (int row = 10; row <= 17; ++row) {
    for (int column = 6; column <= 22; ++column) {
      // For 2 columns the limit is 2 * 2 + 4 = 8, so counters stand in columns 6 and 8; for 9
      // columns it is 22. Odd columns stay blank (code 32) as gaps.
      const bool counter = row < 10 + rows && column <= 2 * columns + 4 && column % 2 == 0;
      EXPECT_EQ(read_cell(screen, row, column), counter ? symbol : 32)
          << "row " << row << " column " << column;
    }
  }
}

TEST(DrawCounters, SmallestAndLargestPictures) {
  // The ends of the range that problems are drawn from, 1 by 2 and 8 by 9; the minus on -8 must
  // not affect the picture, hence the fabs below.
  for (auto [a, b] : {std::pair{1.0f, 2.0f}, {-8.0f, 9.0f}}) {
    SCOPED_TRACE(a * b);
    drillkit::Screen screen;
    drillkit::Random random;
    draw_counter_frame(screen);
    draw_counters(screen, random, problem(a, b));
    expect_counter_picture(screen, static_cast<int>(std::fabs(a)), static_cast<int>(b));
    // The frame is untouched: the counters stand inside it.
    EXPECT_EQ(screen.pixel(34, 70), 1);
    // These are inner corner pixels of the frame. The largest picture covers x 40 to 175 and y 72
    // to 135, so it ends short of them.
    EXPECT_EQ(screen.pixel(181, 138), 1);
  }
}

TEST(DrawCounters, DrawsAFreshSymbolEachTime) {
  drillkit::Random random;
  random.seed(99);
  std::set<int> symbols;
  // The generator lives outside the loop so that each picture continues its sequence; the fixed
  // seed makes the outcome repeatable.
  for (int i = 0; i < 60; ++i) {
    drillkit::Screen screen;
    draw_counters(screen, random, problem(2, 3));
    // Row 11, column 10 is the last counter of the 2 by 3 picture: second row, third column.
    symbols.insert(read_cell(screen, 11, 10));
  }
  EXPECT_EQ(symbols, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

struct PixelCase {
  int x, y, colour;
};

void expect_pixels(const drillkit::Screen& screen, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases)
    EXPECT_EQ(screen.pixel(c.x, c.y), c.colour) << "(" << c.x << ", " << c.y << ")";
}

// Each edge is probed at four points: just outside, its outer and inner pixel, and just inside. On
// the left that is x = 31, 32, 34 and 35.
TEST(DrawCounterFrame, ThreePixelsThickInColourOne) {
  drillkit::Screen screen;
  draw_counter_frame(screen);
  expect_pixels(screen, {{31, 100, 0},
                         {32, 100, 1},
                         {34, 100, 1},
                         {35, 100, 0},
                         {100, 67, 0},
                         {100, 68, 1},
                         {100, 70, 1},
                         {100, 71, 0},
                         {184, 100, 0},
                         {183, 100, 1},
                         {181, 100, 1},
                         {180, 100, 0},
                         {100, 141, 0},
                         {100, 140, 1},
                         {100, 138, 1},
                         {100, 137, 0}});
}

// From outside in, the left edge runs through colours 3, 2, 1 at x = 197 to 199. On the right, 1
// and 2 fall on x = 318 and 319, so colour 3 would need x = 320, past the last pixel.
TEST(DrawProblemBox, NestedFramesWithTheOuterRightEdgeOffScreen) {
  drillkit::Screen screen;
  draw_problem_box(screen);
  expect_pixels(screen,
                {{196, 100, 0}, {197, 100, 3}, {198, 100, 2}, {199, 100, 1}, {200, 100, 0},
                 {317, 100, 0}, {318, 100, 1}, {319, 100, 2}, {250, 86, 0},  {250, 87, 3},
                 {250, 88, 2},  {250, 89, 1},  {250, 90, 0},  {250, 110, 0}, {250, 111, 1},
                 {250, 112, 2}, {250, 113, 3}, {250, 114, 0}, {319, 87, 3},  {319, 113, 3}});
}

// The bar covers 33 pixels, x to x + 32, and the joint adds two pixels under its left end.
TEST(DrawDivisionBar, BarAndJoint) {
  drillkit::Screen screen;
  draw_division_bar(screen, 80, 150);
  expect_pixels(screen, {{79, 150, 0},
                         {80, 150, 3},
                         {112, 150, 3},
                         {113, 150, 0},
                         {80, 151, 3},
                         {81, 151, 3},
                         {82, 151, 0},
                         {80, 149, 0}});
}

// The problem box's bar starts over the closing bracket, one column further right when the
// divisor carries a minus sign.
TEST(ShowProblem, DivisionBarOverTheBracket) {
  struct Case {
    float a, b;
    const char* text;
    int bar_x;
  };
  // In a division a is the quotient and b the divisor: -3 and 4 give the dividend -12 and the text
  // "4)-12 = ".
  for (const Case& c : {Case{-3, 4, "4)-12 = ", 216}, Case{4, -3, "-3)-12 = ", 224}}) {
    SCOPED_TRACE(c.text);
    testing::TimesignRig run("");
    run.set_problem(c.a, c.b, Operation::divide);
    run.drill.show_problem(run.lesson);
    // The added blank covers the first answer cell, which must still be empty.
    const std::string text = std::string(c.text) + " ";
    EXPECT_EQ(run.cells(13, 27, static_cast<int>(text.size())), text);
    expect_pixels(run.machine.screen(), {{c.bar_x - 1, 94, 0},
                                         {c.bar_x, 94, 3},
                                         {c.bar_x + 32, 94, 3},
                                         {c.bar_x + 33, 94, 0},
                                         {c.bar_x + 1, 95, 3}});
    // For a bar at 224 this gives 27 + 8 / 8 + 1 = 29, the bracket's column after "-3".
    EXPECT_EQ(drillkit::read_cell(run.machine.screen(), 13, 27 + (c.bar_x - 216) / 8 + 1), ')');
  }
}

// The worked division (row 20) and the guided line (row 10) carry their own bars, each
// starting over its line's closing bracket.
TEST(DivisionBars, OverTheBracketOfTheWorkedLineAndTheGuidedLine) {
  struct Case {
    const char* name;
    int option;
    int bracket_row, bracket_column;
    int bar_x, bar_y;
  };
  // The worked line's "Divide: 3" fills columns 2 to 10, so its bracket is in column 11 and the
  // bar at x = 80. Both lines use the unsigned problem, so no minus sign shifts the bar.
  for (const Case& c :
       {Case{"demonstration", 1, 20, 11, 80, 150}, Case{"guided practice", 2, 10, 28, 216, 70}}) {
    SCOPED_TRACE(c.name);
    testing::TimesignRig run("", c.option);  // the keys run out once the bar is drawn
    run.set_problem(-4, 3, Operation::divide);
    EXPECT_FALSE(run.run_one_problem());
    EXPECT_EQ(drillkit::read_cell(run.machine.screen(), c.bracket_row, c.bracket_column), ')');
    expect_pixels(run.machine.screen(), {{c.bar_x - 1, c.bar_y, 0},
                                         {c.bar_x, c.bar_y, 3},
                                         {c.bar_x + 32, c.bar_y, 3},
                                         {c.bar_x + 33, c.bar_y, 0},
                                         {c.bar_x + 1, c.bar_y + 1, 3},
                                         {c.bar_x + 2, c.bar_y + 1, 0}});
  }
}

TEST(ShowProblem, MultiplicationHasNoBarAndClearsTheOldProblem) {
  testing::TimesignRig run("");
  run.machine.screen().locate(20, 1);
  run.machine.screen().print("left over");
  run.set_problem(-8, -9, Operation::multiply);
  run.drill.show_problem(run.lesson);
  EXPECT_EQ(run.cells(13, 27, 10), "-8 X -9 = ");
  EXPECT_TRUE(run.row_blank(20));
  // This stretch lies between the box's left and right edges at the height where a division's bar
  // would run.
  for (int x = 200; x < 318; ++x) EXPECT_EQ(run.machine.screen().pixel(x, 94), 0) << x;
  EXPECT_EQ(run.machine.screen().pixel(32, 68), 1);   // counter frame
  EXPECT_EQ(run.machine.screen().pixel(197, 87), 3);  // problem box
}

}  // namespace
}  // namespace timesign
