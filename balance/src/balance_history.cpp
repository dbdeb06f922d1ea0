// What balance tells the answer history about a problem.

#include "balance_options.h"

namespace balance {

void begin_history_problem(drillkit::Lesson& lesson, const LinearEquation& equation) {
  lesson.begin_problem(equation.text(), equation.solution_text());
}

}  // namespace balance
