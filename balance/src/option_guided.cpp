#include "balance_options.h"
#include "work_steps.h"

namespace balance {

namespace {

// Asks at row 21 and reads one digit, echoed behind the question; true when it is `right`.
bool ask_digit(drillkit::Lesson& lesson, const std::string& question, int right) {
  lesson.screen.locate(message_row, message_column);
  lesson.screen.print(question);
  lesson.say(question);
  const int digit_value = lesson.read_digit_key();
  lesson.screen.print_line(std::to_string(digit_value));
  lesson.clear_from_row(message_row);
  return digit_value == right;
}

// A wrong answer: the bell and the right step at row 21.
void correct(drillkit::Lesson& lesson, const std::string& step) {
  lesson.machine.beep();
  lesson.screen.locate(message_row, message_column);
  lesson.screen.print_line(step);
  lesson.say(step);
}

}  // namespace

void balance_guided(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box) {
  drillkit::Screen& screen = lesson.screen;
  bool step_error = false;
  begin_history_problem(lesson, equation);
  if (ask_digit(lesson, "Subtract _?_ from each side. ", equation.constant)) {
    lesson.praise_student();
  } else {
    correct(lesson, "Subtract " + equation.constant_text() + " from each side.");
    step_error = true;
  }
  write_subtraction(screen, equation, box);
  write_row_after_subtracting(screen, equation);
  lesson.say(equation.subtracted_text());
  // The correction stays one pause longer before the next question.
  if (step_error) lesson.pause();
  lesson.pause();
  lesson.clear_from_row(message_row);

  const bool division_right = ask_digit(lesson, "Divide each side by ___ ?", equation.coefficient);
  // The first wrong question names the mistake.
  if (step_error)
    lesson.end_problem(false, drillkit::Diagnosis::subtraction);
  else
    lesson.end_problem(division_right, drillkit::Diagnosis::division);
  if (division_right) {
    lesson.praise_student();
  } else {
    correct(lesson, "Divide each side by " + equation.coefficient_text() + ".");
    lesson.pause();
  }
  write_row_after_dividing(screen, equation);
  lesson.say(equation.solved_text());
  box.draw_rule(screen);
  lesson.pause();
}

}  // namespace balance
