/*
 * Asks for the solution once and records the result before any praise or correction. Unlike the
 * quiz, it offers no demonstration after a wrong answer.
 */
#include "balance_options.h"
#include "typed_solution.h"

namespace balance {

namespace {
// Holds the prompt and later the correction, so the prompt is cleared in between.
constexpr int answer_row = 22;
}  // namespace

void balance_test(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box) {
  begin_history_problem(lesson, equation);
  const bool right = read_typed_solution(lesson, equation, box, answer_row);
  lesson.end_problem(right);
  if (right) {
    lesson.praise_student();
    lesson.pause_short();
    return;
  }
  lesson.clear_from_row(message_row);
  lesson.screen.locate(answer_row, message_column);
  const std::string correction = "Sorry, the correct answer is " + equation.solution_text() + ".";
  lesson.screen.print_line(correction);
  lesson.say(correction);
  lesson.pause();
}

}  // namespace balance
