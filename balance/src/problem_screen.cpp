/*
 * Lays out a new problem: it clears the old one, prints and speaks the question, then writes the
 * equation again on its own row and draws the box for it.
 */
#include "problem_screen.h"

namespace balance {

void show_linear_equation(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box) {
  drillkit::Screen& screen = lesson.screen;
  lesson.clear_from_row(problem_clear_row);
  screen.locate(question_row, 3);
  screen.print_line("Solve this equation:  " + equation.text());
  lesson.say("Solve this equation:  " + equation.text());
  screen.locate(equation_row, equation_column);
  screen.print_line(equation.text());
  box.draw_equation_box(screen, equation);
}

}  // namespace balance
