#pragma once
// The answer line of the two test options: "v =" on row 18 under a rule as long as the
// equation, "Your answer: " on `prompt_row`, and the typed digit in the box.

#include "drillkit/lesson.h"
#include "linear_equation.h"
#include "work_box.h"

namespace balance {

// True when the typed digit is the solution.
bool read_typed_solution(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box,
                         int prompt_row);

}  // namespace balance
