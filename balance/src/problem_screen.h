#pragma once
// The screen at the start of every problem: the question, the equation and its work box.

#include "drillkit/lesson.h"
#include "linear_equation.h"
#include "work_box.h"

namespace balance {

void show_linear_equation(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box);

}  // namespace balance
