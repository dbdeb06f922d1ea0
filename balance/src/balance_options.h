#pragma once
// The four drill options; each takes the student through the current equation, which
// show_linear_equation has just laid out, and returns when the problem is done.

#include "drillkit/lesson.h"
#include "linear_equation.h"
#include "work_box.h"

namespace balance {

// 1: both steps shown, each announced with an instruction and the step tune.
void balance_demonstrate(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box);
// 2: the student names the number to subtract and the one to divide by; not scored.
void balance_guided(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box);
// 3: the student types the solution; a wrong one brings the offer of the demonstration.
void balance_quiz(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box);
// 4: the student types the solution; praise on every third right answer only.
void balance_test(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box);

// The equation and its solution, opened in the answer history.
void begin_history_problem(drillkit::Lesson& lesson, const LinearEquation& equation);

}  // namespace balance
