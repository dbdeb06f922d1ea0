#include "typed_solution.h"

namespace balance {

bool read_typed_solution(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box,
                         int prompt_row) {
  drillkit::Screen& screen = lesson.screen;
  box.fit_to_text(equation);
  box.draw_rule(screen);
  screen.locate(divided_row, 16);
  screen.print(equation.letter_text());
  screen.locate(divided_row, 22);
  screen.print_line("= ");
  screen.locate(prompt_row, message_column);
  screen.print("Your answer: ");
  lesson.read_digit_key();
  screen.locate(divided_row, 24);
  screen.print_line(lesson.state.last_key);
  return lesson.state.digit_value == static_cast<float>(equation.solution);
}

}  // namespace balance
