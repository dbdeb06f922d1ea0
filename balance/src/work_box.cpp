/*
 * Draws the framed box and the rule in it, and wipes the working below the rule, all by one stored
 * width. That width is 0 until draw_equation_box or fit_to_text sets it; draw_rule and
 * clear_work_area only read it.
 */
#include "work_box.h"

namespace balance {

namespace {

constexpr int left_x = 112;  // the left edge of column 15
constexpr int rule_y = 116;
// Stops short of the innermost outline, whose bottom edge lies at y 149.
constexpr int work_bottom_y = 147;

// A character is 8 pixels wide: "5x + 3 = 38" has 11 of them and gives 88.
int text_width(const LinearEquation& equation) {
  return 8 * static_cast<int>(equation.text().size());
}

}  // namespace

void WorkBox::draw_equation_box(drillkit::Screen& screen, const LinearEquation& equation) {
  work_width_ = text_width(equation) + 3;
  for (int i = 1; i <= 4; ++i)
    screen.line(100 - i, 92 - i, 120 + work_width_ + i, 148 + i, 1, drillkit::Shape::outline);
}

void WorkBox::fit_to_text(const LinearEquation& equation) {
  work_width_ = text_width(equation);
}

void WorkBox::draw_rule(drillkit::Screen& screen) const {
  screen.line(left_x, rule_y, left_x + work_width_, rule_y, 3);
}

void WorkBox::clear_work_area(drillkit::Screen& screen) const {
  screen.line(left_x, rule_y + 1, left_x + work_width_, work_bottom_y, 0, drillkit::Shape::filled);
}

}  // namespace balance
