/*
 * Draws the axis and the marks that the steps of a problem add to it. Marks take pixel columns,
 * not values, so callers convert with number_x first.
 */
#include "number_line.h"

namespace numline {

namespace {

constexpr int axis_top = 89, axis_bottom = 90;
constexpr int tick_top = 84, tick_bottom = 94;
// Tick i stands for the value i - 20: tick 1 is -19 at x = 8, tick 39 is 19 at x = 312.
constexpr int first_tick = 1, last_tick = 39;
constexpr int label_row = 9;
constexpr int bar_bottom = 81;
constexpr int arrow_base_y = 100, arrow_fill_y = 99, stem_bottom = 106;

struct Label {
  int column;
  const char* text;
};
// Each label ends on its tick, except 18, which begins on it.
constexpr Label labels[] = {{1, "-18"}, {9, "-10"}, {21, "0"}, {30, "10"}, {39, "18"}};

}  // namespace

void draw_number_line(drillkit::Screen& screen) {
  screen.line(1, axis_top, drillkit::screen_width - 1, axis_bottom, 3, drillkit::Shape::filled);
  for (int i = first_tick; i <= last_tick; ++i)
    screen.line(8 * i, tick_top, 8 * i, tick_bottom, i % 5 == 0 ? 2 : 3);
  for (const Label& label : labels) {
    screen.locate(label_row, label.column);
    screen.print(label.text);
  }
}

void draw_problem_frame(drillkit::Screen& screen, Operation operation) {
  const int bottom = operation == Operation::addition ? 135 : 145;
  // The outermost outline starts at (159, 112) and ends at (295, 138), or at (295, 148) for a
  // subtraction.
  for (int j = 1; j <= 3; ++j)
    screen.line(162 - j, 115 - j, 292 + j, bottom + j, 1, drillkit::Shape::outline);
}

void plot_point(drillkit::Screen& screen, int x) {
  screen.circle(x, marker_y, 2, 1);
  // The last argument is the colour that stops the fill, so it must match the circle's.
  screen.flood_fill(x, marker_y, 2, 1);
}

void draw_move_bar(drillkit::Screen& screen, int x_from, int x_to) {
  screen.line(x_from, marker_y, x_to, bar_bottom, 1, drillkit::Shape::filled);
}

void draw_answer_arrow(drillkit::Screen& screen, int x) {
  screen.set_pen(x - 4, arrow_base_y);
  // From (x - 4, 100) the path climbs to the tip at (x, 96), drops to (x + 4, 100) and runs back 8
  // pixels, closing the outline that holds the fill below.
  screen.pen_path(arrow_head_path);
  screen.flood_fill(x, arrow_fill_y, 2, 3);
  screen.line(x, arrow_fill_y, x, stem_bottom, 2);
}

}  // namespace numline
