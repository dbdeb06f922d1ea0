/*
 * Draws the counter grid and the line figures around it straight onto the screen, keeping no state
 * between calls.
 */
#include "drill_figures.h"

#include <cmath>
#include <string>

namespace timesign {

using drillkit::Shape;

void draw_counters(drillkit::Screen& screen, drillkit::Random& random,
                   const MulDivProblem& problem) {
  // A draw of 0.5 gives 1 + floor(3.0) = 4; the one draw serves the whole grid.
  const int symbol = 1 + static_cast<int>(std::floor(6.0f * random.next()));
  const std::string counter(1, static_cast<char>(symbol));
  const int rows = static_cast<int>(problem.numbers[slot::unsigned_a]);
  const int columns = static_cast<int>(problem.numbers[slot::unsigned_b]);
  for (int j = 1; j <= columns; ++j) {
    screen.locate(8, 2 * j + 3);
    screen.print_number(static_cast<float>(j));
  }
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= columns; ++j) {
      // The largest drawn problem, 8 by 9, ends at row 17, column 22.
      screen.locate(9 + i, 2 * j + 4);
      screen.print(counter);
    }
  }
}

void draw_counter_frame(drillkit::Screen& screen) {
  // Each pass moves both corners one pixel inward, so the frame thickens towards the counters.
  for (int i = 0; i < 3; ++i) screen.line(32 + i, 68 + i, 183 - i, 140 - i, 1, Shape::outline);
}

void draw_problem_box(drillkit::Screen& screen) {
  for (int i = 1; i <= 3; ++i) screen.line(200 - i, 90 - i, 317 + i, 110 + i, i, Shape::outline);
}

void draw_division_bar(drillkit::Screen& screen, int x, int y) {
  screen.line(x, y, x + 32, y, 3, Shape::filled);
  screen.line(x, y + 1, x + 1, y + 1);
}

}  // namespace timesign
