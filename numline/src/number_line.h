#pragma once
// The number line from -19 to 19 and the marks the drill puts on it: the frame around the
// problem statement, the marker of the first number, the bar of the move and the arrow
// under the answer.

#include "add_sub_problem.h"
#include "drillkit/screen.h"

namespace numline {

// Pixel column of the value v: eight pixels a unit, 0 at x = 160.
constexpr int number_x(int v) {
  return 8 * v + 160;
}

inline constexpr int marker_y = 80;
inline constexpr const char* arrow_head_path = "e4f4l8";

// Axis, 39 ticks (every fifth in colour 2) and the labels -18, -10, 0, 10, 18 on row 9.
void draw_number_line(drillkit::Screen& screen);
// Three nested outlines in colour 1; a subtraction's frame is taller, for its second line.
void draw_problem_frame(drillkit::Screen& screen, Operation operation);
// A small circle filled with colour 2 at (x, 80).
void plot_point(drillkit::Screen& screen, int x);
// The bar of a move in colour 1 on rows 80 and 81, in either direction.
void draw_move_bar(drillkit::Screen& screen, int x_from, int x_to);
// An upward arrow under the tick at x: a colour-3 head filled with colour 2 and a stem.
void draw_answer_arrow(drillkit::Screen& screen, int x);

}  // namespace numline
