#pragma once
// The framed work box under the equation on row 13, where the two steps are written out
// as in column arithmetic, and its text places.

#include "drillkit/screen.h"
#include "linear_equation.h"

namespace balance {

// Text places of the problem screen.
inline constexpr int problem_clear_row = 9;
inline constexpr int question_row = 10;
inline constexpr int equation_row = 13;
inline constexpr int equation_column = 15;
inline constexpr int subtraction_row = 14;
inline constexpr int subtracted_row = 16;
inline constexpr int divided_row = 18;
inline constexpr int message_row = 21;
inline constexpr int message_column = 3;

class WorkBox {
 public:
  // Four outlines in colour 1 around text rows 13 to 18, as wide as the equation text;
  // the rule and the cleared area then span 8·L + 3 pixels.
  void draw_equation_box(drillkit::Screen& screen, const LinearEquation& equation);
  // The test options draw their rule 8·L pixels long, without the box's extra 3.
  void fit_to_text(const LinearEquation& equation);
  // Colour-3 rule across the box in the middle of text row 15.
  void draw_rule(drillkit::Screen& screen) const;
  // Wipes everything under the rule inside the box; the box and the rule stay.
  void clear_work_area(drillkit::Screen& screen) const;

  int work_width() const { return work_width_; }

 private:
  int work_width_ = 0;
};

}  // namespace balance
