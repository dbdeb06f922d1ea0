#include "balance_options.h"
#include "work_steps.h"

namespace balance {

void balance_demonstrate(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box) {
  drillkit::Screen& screen = lesson.screen;
  lesson.pause();
  screen.locate(message_row, message_column);
  screen.print_line("Subtract " + equation.constant_text() + " from both sides.");
  lesson.step_tune();
  lesson.pause();

  write_subtraction(screen, equation, box);
  lesson.pause();
  lesson.pause();

  lesson.clear_from_row(message_row);
  write_row_after_subtracting(screen, equation);
  lesson.pause();
  screen.locate(message_row, message_column);
  screen.print_line("Divide by " + equation.coefficient_text() + ". (the coefficient)");
  lesson.step_tune();
  lesson.pause();

  write_row_after_dividing(screen, equation);
  lesson.pause();
}

}  // namespace balance
