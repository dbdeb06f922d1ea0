/*
 * Shows and speaks both steps, subtracting and then dividing, with pauses between them. It asks
 * nothing and leaves the answer history alone, so balance_quiz can run it after closing its own
 * problem.
 */
#include "balance_options.h"
#include "work_steps.h"

namespace balance {

void balance_demonstrate(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box) {
  drillkit::Screen& screen = lesson.screen;
  lesson.pause();
  screen.locate(message_row, message_column);
  const std::string subtract = "Subtract " + equation.constant_text() + " from both sides.";
  screen.print_line(subtract);
  lesson.say(subtract);
  lesson.step_tune();
  lesson.pause();

  write_subtraction(screen, equation, box);
  lesson.pause();
  lesson.pause();

  // The first instruction is cleared before the second is written, as both start at the same
  // place.
  lesson.clear_from_row(message_row);
  write_row_after_subtracting(screen, equation);
  lesson.say(equation.subtracted_text());
  lesson.pause();
  screen.locate(message_row, message_column);
  const std::string divide = "Divide by " + equation.coefficient_text() + ". (the coefficient)";
  screen.print_line(divide);
  lesson.say(divide);
  lesson.step_tune();
  lesson.pause();

  write_row_after_dividing(screen, equation);
  lesson.say(equation.solved_text());
  lesson.pause();
}

}  // namespace balance
