/*
 * Draws the answer line, asks for one digit and shows it there, leaving scoring and messages to
 * the caller.
 */
#include "typed_solution.h"

#include <string>

namespace balance {

bool read_typed_solution(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box,
                         int prompt_row) {
  drillkit::Screen& screen = lesson.screen;
  // The box is fitted to this equation before the rule is drawn from it.
  box.fit_to_text(equation);
  box.draw_rule(screen);
  screen.locate(divided_row, 16);
  screen.print(equation.letter_text());
  screen.locate(divided_row, 22);
  screen.print_line("= ");
  screen.locate(prompt_row, message_column);
  constexpr std::string_view prompt = "Your answer: ";
  screen.print(prompt);
  lesson.say(prompt);
  const int digit_value = lesson.read_digit_key();
  screen.locate(divided_row, 24);
  screen.print_line(std::to_string(digit_value));
  // One key is read, so only a solution from 0 to 9 can be matched.
  return digit_value == equation.solution();
}

}  // namespace balance
