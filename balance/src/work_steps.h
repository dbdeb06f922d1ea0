#pragma once
// The two steps written out in the work box with the right numbers, as options 1 and 2
// show them: subtract the constant on both sides, then divide by the coefficient.

#include "drillkit/screen.h"
#include "linear_equation.h"
#include "work_box.h"

namespace balance {

// Row 14: "- b" under "+ b" and "-b" under the right side's last digits; then the rule.
void write_subtraction(drillkit::Screen& screen, const LinearEquation& equation,
                       const WorkBox& box);
// Row 16: "ax" and "= product", the product's last digit in column 25.
void write_row_after_subtracting(drillkit::Screen& screen, const LinearEquation& equation);
// Row 18: the letter, "=" and the solution, its digit in column 25.
void write_row_after_dividing(drillkit::Screen& screen, const LinearEquation& equation);

}  // namespace balance
