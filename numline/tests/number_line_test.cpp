/*
 * Checks the drawing routines of the number line picture pixel by pixel, each on a Screen of its
 * own without running a lesson. Most tests pair two kinds of check: single pixels at the edges,
 * just inside and just outside, fix the shape and its place, and a count of one colour over the
 * whole screen catches stray pixels elsewhere. Positions along the line go through number_x, so
 * its own test pins the scale that the others rely on. Where drawings overlap, the order of the
 * calls is part of what is tested.
 */
#include "number_line.h"

#include <gtest/gtest.h>

#include "drillkit/screen_text.h"

namespace {

using namespace numline;
using drillkit::Screen;

// One expected pixel; the text in what names it in the failure message, since bare coordinates say
// little.
struct PixelCase {
  int x, y, colour;
  const char* what;
};

void expect_pixels(const Screen& screen, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases)
    EXPECT_EQ(screen.pixel(c.x, c.y), c.colour) << c.what << " at (" << c.x << ", " << c.y << ")";
}

// Counts over the whole screen, so a leaked fill or a stray line changes the result even where no
// single pixel is checked.
int count_colour(const Screen& screen, int colour) {
  int count = 0;
  for (std::uint8_t pixel : screen.pixels()) count += pixel == colour;
  return count;
}

// The mapping is 160 + 8 * n: -18 gives 160 - 144 = 16. The ticks at -19 and 19 go one unit beyond
// the range of answers and still fit, at 8 and 312.
TEST(NumberX, PutsEightPixelsToAUnitAroundTheMiddle) {
  EXPECT_EQ(number_x(0), 160);
  EXPECT_EQ(number_x(-18), 16);
  EXPECT_EQ(number_x(18), 304);
  EXPECT_EQ(number_x(-19), 8);
  EXPECT_EQ(number_x(19), 312);
}

// The axis is two pixels thick, on rows 89 and 90, and starts at column 1. Ticks run from row 84
// to row 94 and are drawn over it, which is why the axis row at 0 has the tick's colour.
TEST(NumberLine, AxisTicksAndLabels) {
  Screen screen;
  draw_number_line(screen);
  expect_pixels(screen, {
                            {0, 89, 0, "column 0 left blank"},
                            {0, 90, 0, "column 0 left blank"},
                            {1, 89, 3, "axis start"},
                            {1, 90, 3, "axis start"},
                            {319, 90, 3, "axis end"},
                            {5, 88, 0, "above the axis"},
                            {5, 91, 0, "below the axis"},
                            {number_x(-18), 84, 3, "tick of -18, top"},
                            {number_x(-18), 94, 3, "tick of -18, bottom"},
                            {number_x(-18), 83, 0, "above the tick of -18"},
                            {number_x(-18), 95, 0, "below the tick of -18"},
                            {number_x(-15), 84, 2, "tick of -15"},
                            {number_x(-15), 94, 2, "tick of -15"},
                            {number_x(0), 84, 2, "tick of 0"},
                            {number_x(0), 89, 2, "tick of 0 crosses the axis"},
                            {number_x(0), 94, 2, "tick of 0"},
                            {number_x(5), 86, 2, "tick of 5"},
                            {number_x(1), 86, 3, "tick of 1"},
                            {number_x(18), 84, 3, "tick of 18"},
                            {number_x(18), 94, 3, "tick of 18"},
                            {number_x(-19), 84, 3, "first tick"},
                            {number_x(19), 84, 3, "last tick"},
                            {number_x(18) + 4, 86, 0, "between ticks"},
                        });
  // 39 ticks of 11 pixels, 7 of them colour 2; the axis is 319 x 2 under the ticks.
  EXPECT_EQ(count_colour(screen, 2), 7 * 11);
  // The spacing matters: each label has to stand at its own tick, with the 0 as the 21st of the
  // row's 40 characters.
  EXPECT_EQ(drillkit::screen_text_row(screen, 9), "-18     -10         0        10       18");
}

// The three outlines are nested one pixel apart. For the addition the outer one is 137 x 27, which
// is 2 * (137 + 27) - 4 = 324 pixels; the next two have 316 and 308, together 948. The
// subtraction's frame is 10 rows taller, which adds 20 pixels to each outline and gives 1008.
TEST(ProblemFrame, ThreeOutlinesReachingDownTo138Or148) {
  struct FrameCase {
    Operation operation;
    int bottom;
    int pixels;  // three outlines, each 2 (w + h) - 4 pixels
  };
  const FrameCase cases[] = {{Operation::addition, 138, 948}, {Operation::subtraction, 148, 1008}};
  for (auto [operation, bottom, pixels] : cases) {
    SCOPED_TRACE(bottom);
    Screen screen;
    draw_problem_frame(screen, operation);
    expect_pixels(screen, {
                              {159, 112, 1, "outer top left"},
                              {295, bottom, 1, "outer bottom right"},
                              {161, 114, 1, "inner top left"},
                              {293, bottom - 2, 1, "inner bottom right"},
                              {227, 113, 1, "middle outline"},
                              {158, 112, 0, "left of the frame"},
                              {159, 111, 0, "above the frame"},
                              {296, bottom, 0, "right of the frame"},
                              {295, bottom + 1, 0, "below the frame"},
                              {162, 115, 0, "inside"},
                              {292, bottom - 3, 0, "inside"},
                          });
    EXPECT_EQ(count_colour(screen, 1), pixels);
  }
}

// The marker is a circle in colour 1 around (x, 80) filled with colour 2. A gap in the outline
// would let the fill run out over the screen.
TEST(PlotPoint, FillsTheCircleWithColour2AndStaysInside) {
  Screen screen;
  const int x = number_x(-7);
  plot_point(screen, x);
  EXPECT_EQ(screen.pixel(x, 80), 2);
  EXPECT_EQ(screen.pixel(x, 78), 1);
  EXPECT_EQ(screen.pixel(x + 2, 80), 1);
  int inside_box = 0;
  for (int y = 76; y <= 84; ++y)
    for (int dx = -4; dx <= 4; ++dx) inside_box += screen.pixel(x + dx, y) == 2;
  // Without this the comparison below would also hold for a circle that was not filled at all.
  EXPECT_GT(inside_box, 0);
  // Both counts agree only if no pixel of the fill colour lies outside the 9 x 9 box around the
  // centre.
  EXPECT_EQ(count_colour(screen, 2), inside_box) << "the fill leaked out of the circle";
}

// Swapping the ends must not shift the bar or drop an end pixel, so the two screens are compared
// whole.
TEST(MoveBar, IsTheSameInEitherDirection) {
  Screen right, left;
  draw_move_bar(right, number_x(-3), number_x(4));
  draw_move_bar(left, number_x(4), number_x(-3));
  EXPECT_EQ(right.pixels(), left.pixels());
  expect_pixels(right, {
                           {number_x(-3), 80, 1, "start"},
                           {number_x(4), 81, 1, "end"},
                           {number_x(-3) - 1, 80, 0, "before the start"},
                           {number_x(4) + 1, 81, 0, "after the end"},
                           {number_x(0), 79, 0, "above"},
                           {number_x(0), 82, 0, "below"},
                       });
  // Both ends are included: from x 136 to x 192 is 57 columns, on two rows 114 pixels.
  EXPECT_EQ(count_colour(right, 1), 2 * (number_x(4) - number_x(-3) + 1));
}

// The marker is plotted first and the bar goes over it. The move runs left from x 176, so the bar
// takes the marker's centre and left side on rows 80 and 81, while its right side and row 79 keep
// the fill.
TEST(MoveBar, CoversTheMarkerTowardsTheMove) {
  Screen screen;
  const int from = number_x(2), to = number_x(-1);
  plot_point(screen, from);
  draw_move_bar(screen, from, to);
  EXPECT_EQ(screen.pixel(from, 80), 1);
  EXPECT_EQ(screen.pixel(from - 1, 81), 1);
  EXPECT_EQ(screen.pixel(from + 1, 80), 2) << "the marker's other side stays";
  EXPECT_EQ(screen.pixel(from, 79), 2);
}

class AnswerArrow : public testing::TestWithParam<int> {};

// The head widens by one pixel to each side per row from the apex on row 96 to the base on row
// 100. The stem is drawn after the base and replaces its middle pixel, so that pixel counts as
// colour 2.
TEST_P(AnswerArrow, HeadOutlinedInColour3FilledWith2AndStem) {
  Screen screen;
  const int x = number_x(GetParam());
  draw_answer_arrow(screen, x);
  expect_pixels(screen, {
                            {x, 96, 3, "apex"},
                            {x - 1, 97, 3, "left edge"},
                            {x + 1, 97, 3, "right edge"},
                            {x - 4, 100, 3, "base left end"},
                            {x + 4, 100, 3, "base right end"},
                            {x - 3, 100, 3, "base"},
                            {x, 97, 2, "fill, row 97"},
                            {x - 1, 98, 2, "fill, row 98"},
                            {x + 1, 98, 2, "fill, row 98"},
                            {x - 2, 99, 2, "fill, row 99"},
                            {x + 2, 99, 2, "fill, row 99"},
                            {x - 3, 99, 3, "left edge, row 99"},
                            {x + 3, 99, 3, "right edge, row 99"},
                            {x, 100, 2, "stem over the base"},
                            {x, 106, 2, "stem end"},
                            {x, 107, 0, "below the stem"},
                            {x, 95, 0, "above the apex"},
                            {x - 2, 97, 0, "outside the left edge"},
                            {x + 2, 97, 0, "outside the right edge"},
                            {x - 5, 100, 0, "left of the base"},
                            {x + 5, 100, 0, "right of the base"},
                            {x - 1, 101, 0, "beside the stem"},
                        });
  // Outline 9 + base 9 - 2 shared corners - the stem's base pixel; fill 9 + stem 7 below it.
  EXPECT_EQ(count_colour(screen, 3), 15);
  // The fill has 1, 3 and 5 pixels on rows 97 to 99, and the stem has 7 on rows 100 to 106.
  EXPECT_EQ(count_colour(screen, 2), 16) << "the fill leaked past the head's edges";
}

// The outermost answers put the base at x 12 to 20 and 300 to 308, so the arrow is also tried near
// both sides of the screen.
INSTANTIATE_TEST_SUITE_P(ExtremeAndMiddleAnswers, AnswerArrow, testing::Values(-18, 0, 18));

// Two screens get the same line and frame and one of them the arrow as well. Outside rows 96 to
// 106 they must stay equal: the ticks end on row 94 and the frame starts on row 112, so the arrow
// has to fit between them.
TEST(AnswerArrow, LeavesTheTicksAndTheFrameAlone) {
  Screen with_arrow, without;
  for (Screen* screen : {&with_arrow, &without}) {
    draw_number_line(*screen);
    draw_problem_frame(*screen, Operation::subtraction);
  }
  draw_answer_arrow(with_arrow, number_x(5));
  for (int y = 0; y < drillkit::screen_height; ++y)
    for (int x = 0; x < drillkit::screen_width; ++x)
      if (y < 96 || y > 106) {
        // ASSERT ends the test at the first difference; a leaked fill would otherwise report a
        // failure for each pixel it touched.
        ASSERT_EQ(with_arrow.pixel(x, y), without.pixel(x, y)) << x << "," << y;
      }
}

}  // namespace
