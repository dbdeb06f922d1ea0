/*
 * Links balance to the shared drill: make_problem draws an equation, show_problem lays it out, and
 * run_option hands it to the chosen option. equation_ and box_ carry the problem between these
 * calls, so the options rely on show_problem having run for the current equation.
 */
#include "balance_drill.h"

#include "balance_options.h"
#include "problem_screen.h"
#include "title_words.h"

namespace balance {

BalanceDrill::BalanceDrill() : list_({}, title_words()) {}

void BalanceDrill::make_problem(drillkit::Lesson& lesson) {
  equation_ = make_linear_equation(lesson.machine.random());
}

void BalanceDrill::show_problem(drillkit::Lesson& lesson) {
  show_linear_equation(lesson, equation_, box_);
}

drillkit::Continuation BalanceDrill::run_option(drillkit::Lesson& lesson) {
  switch (lesson.state.option) {
    case 1:
      balance_demonstrate(lesson, equation_, box_);
      break;
    case 2:
      balance_guided(lesson, equation_, box_);
      break;
    case 3:
      balance_quiz(lesson, equation_, box_);
      break;
    case 4:
      balance_test(lesson, equation_, box_);
      break;
    default:
      break;
  }
  // An option outside 1 to 4 does nothing and goes on as well.
  return drillkit::Continuation::go_on;
}

}  // namespace balance
