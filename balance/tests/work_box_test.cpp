/*
 * Checks the work box pixel by pixel on screens of its own, without a lesson. The outlines, the
 * length of the rule and the cleared area are each compared with positions worked out from the
 * equation's text, for right sides of one and of two digits.
 */
#include "work_box.h"

#include <gtest/gtest.h>

namespace {

using balance::LinearEquation;
using balance::WorkBox;
using drillkit::Screen;

const LinearEquation two_digit_right{5, 7, 3, 'x'};  // 5x + 3 = 38
const LinearEquation one_digit_right{2, 1, 1, 'v'};  // 2v + 1 = 3

// The colours met going from (x, y) in steps of (dx, dy), `n` pixels.
std::vector<int> scan(const Screen& screen, int x, int y, int dx, int dy, int n) {
  std::vector<int> colours;
  for (int i = 0; i < n; ++i) colours.push_back(screen.pixel(x + i * dx, y + i * dy));
  return colours;
}

// Each scan starts one pixel outside the frame and ends one pixel inside it, so a missing, extra
// or shifted outline shows up.
const std::vector<int> edge_from_outside{0, 1, 1, 1, 1, 0};  // 4 outlines, then the inside

TEST(DrawEquationBox, FourOutlinesAroundRows13To18AsWideAsTheEquation) {
  struct Case {
    const LinearEquation& equation;
    int work_width;
    int outer_right;  // the one-digit right side makes the box 8 pixels narrower
  };
  // With 11 characters the width is 8 · 11 + 3 = 91, and the outermost outline stands at 120 + 91
  // + 4 = 215; with 10 characters it is 83 and 207.
  for (const Case& c : {Case{two_digit_right, 91, 215}, Case{one_digit_right, 83, 207}}) {
    SCOPED_TRACE(c.equation.text());
    Screen screen;
    WorkBox box;
    box.draw_equation_box(screen, c.equation);
    EXPECT_EQ(box.work_width(), c.work_width);
    EXPECT_EQ(scan(screen, 95, 120, 1, 0, 6), edge_from_outside);                  // left
    EXPECT_EQ(scan(screen, c.outer_right + 1, 120, -1, 0, 6), edge_from_outside);  // right
    EXPECT_EQ(scan(screen, 150, 87, 0, 1, 6), edge_from_outside);                  // top
    EXPECT_EQ(scan(screen, 150, 153, 0, -1, 6), edge_from_outside);                // bottom
  }
}

// The x of the rule's last pixel on row 116, scanning from its start at x 112.
int rule_end(const Screen& screen) {
  int x = 112;
  while (screen.pixel(x + 1, 116) == 3) ++x;
  return x;
}

TEST(DrawRule, IsThreePixelsLongerAfterTheBoxThanFittedToTheText) {
  for (const LinearEquation& equation : {two_digit_right, one_digit_right}) {
    SCOPED_TRACE(equation.text());
    int length = 8 * static_cast<int>(equation.text().size());
    Screen after_box, fitted;
    WorkBox box;
    box.draw_equation_box(after_box, equation);
    box.draw_rule(after_box);
    // Replaces the width that draw_equation_box stored, so the rule with the extra 3 pixels has to
    // be drawn before this call.
    box.fit_to_text(equation);
    box.draw_rule(fitted);
    EXPECT_EQ(after_box.pixel(111, 116), 0);
    EXPECT_EQ(after_box.pixel(112, 116), 3);
    // Both ends of the line are drawn: for the example the last pixel is 112 + 88 + 3 = 203, and
    // 200 when fitted to the text.
    EXPECT_EQ(rule_end(after_box), 112 + length + 3);
    EXPECT_EQ(rule_end(fitted), 112 + length);
  }
}

TEST(ClearWorkArea, WipesOnlyUnderTheRuleInsideTheBox) {
  Screen screen;
  // A background in colour 2 makes wiped pixels, which turn 0, differ from those left alone.
  screen.line(0, 0, 319, 199, 2, drillkit::Shape::filled);
  WorkBox box;
  box.draw_equation_box(screen, two_digit_right);
  box.draw_rule(screen);
  // Copied once the box and the rule are drawn, so the comparison also proves that both survive
  // the wipe.
  Screen before = screen;
  box.clear_work_area(screen);
  int right = 112 + box.work_width();
  for (int y = 0; y < drillkit::screen_height; ++y)
    for (int x = 0; x < drillkit::screen_width; ++x) {
      // All four bounds belong to the wiped area; y 117 is the first line below the rule at 116.
      bool inside = x >= 112 && x <= right && y >= 117 && y <= 147;
      ASSERT_EQ(screen.pixel(x, y), inside ? 0 : before.pixel(x, y)) << x << ", " << y;
    }
}

}  // namespace
