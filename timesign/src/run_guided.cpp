// Option 2: the student answers the unsigned problem with the counters on screen, then the
// signed problem with the sign rule on screen.

#include <cmath>

#include "answer_entry.h"
#include "drill_figures.h"
#include "screen_places.h"
#include "timesign_drill.h"

namespace timesign {

drillkit::Continuation TimesignDrill::run_guided(drillkit::Lesson& lesson) {
  begin_history_problem(lesson);
  if (problem_.operation == Operation::multiply) return guide_multiplication(lesson);
  return guide_division(lesson);
}

drillkit::Continuation TimesignDrill::guide_multiplication(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const auto& n = problem_.numbers;
  const auto& t = problem_.texts;
  const std::string guided_line = t[slot::unsigned_a] + " X " + t[slot::unsigned_b] + " = ";
  draw_counters(screen, lesson.machine.random(), problem_);
  print_at(screen, 19, 5, "Multiply: ");
  print_at_and_stay(screen, guided_line_row, problem_column, guided_line);
  const float unsigned_answer = enter_underlined_answer(lesson, lesson.save_cursor());
  if (unsigned_answer == n[slot::unsigned_product])
    lesson.praise_student();
  else
    print_at(screen, 21, 5, "Sorry, the correct answer is " + t[slot::unsigned_product] + ".");
  if (lesson.continue_prompt() == drillkit::Continuation::stop) return drillkit::Continuation::stop;

  // The completed fact; the blanks wipe a longer typed answer.
  print_at(screen, guided_line_row, problem_column, guided_line + t[slot::unsigned_product] + "  ");
  lesson.clear_from_row(19);
  print_at(screen, 19, 5, problem_.sign_sentence);
  print_at(screen, 21, 5, problem_.result_sentence);
  const float answer = ask_signed_answer(lesson);
  if (answer == n[slot::product]) {
    lesson.end_problem(true);
    lesson.praise_student();
    return drillkit::Continuation::go_on;
  }
  lesson.clear_from_row(19);
  print_at(screen, 19, 5, "The correct answer is " + t[slot::product] + ".");
  // Only the minus sign of a negative product was left out.
  if (answer == n[slot::unsigned_product]) {
    lesson.pause();
    lesson.machine.beep();
    print_at(screen, 21, 5, problem_.sign_sentence);
    lesson.note_hint_shown();
  }
  lesson.end_problem(false, drillkit::sign_size_diagnosis(answer, n[slot::product]));
  return drillkit::Continuation::go_on;
}

drillkit::Continuation TimesignDrill::guide_division(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const auto& n = problem_.numbers;
  const auto& t = problem_.texts;
  draw_counters(screen, lesson.machine.random(), problem_);
  print_at(screen, 20, 2, "Divide:");
  print_at_and_stay(screen, guided_line_row, problem_column,
                    t[slot::unsigned_b] + ")" + t[slot::unsigned_product] + " = ");
  const drillkit::TextPlace answer_place = lesson.save_cursor();
  draw_division_bar(screen, 216, 70);
  lesson.pause();
  lesson.restore_cursor(answer_place);
  const float unsigned_answer = enter_underlined_answer(lesson, answer_place);
  lesson.clear_from_row(19);
  if (unsigned_answer == n[slot::unsigned_quotient])
    lesson.praise_student();
  else
    print_at(screen, 21, 2, "Sorry, the correct answer is " + t[slot::unsigned_quotient] + ".");
  if (lesson.continue_prompt() == drillkit::Continuation::stop) return drillkit::Continuation::stop;

  lesson.clear_from_row(19);
  print_at(screen, 19, 5, problem_.sign_sentence);
  print_at(screen, 21, 5, problem_.result_sentence);
  const float answer = ask_signed_answer(lesson);
  if (answer == n[slot::quotient]) {
    lesson.end_problem(true);
    lesson.praise_student();
    return drillkit::Continuation::go_on;
  }
  lesson.clear_from_row(19);
  print_at(screen, 19, 5, "The correct answer is " + t[slot::quotient] + ".");
  // The size is right, only the sign is wrong.
  if (std::fabs(answer) == n[slot::unsigned_quotient]) {
    lesson.pause();
    lesson.machine.beep();
    print_at(screen, 21, 5, problem_.sign_sentence);
    lesson.note_hint_shown();
  }
  lesson.end_problem(false, drillkit::sign_size_diagnosis(answer, n[slot::quotient]));
  return drillkit::Continuation::go_on;
}

float TimesignDrill::ask_signed_answer(drillkit::Lesson& lesson) {
  print_at_and_stay(lesson.screen, 17, 25, "Your answer? ");
  lesson.screen.locate(problem_row, problem_.answer_column);
  return enter_underlined_answer(lesson, lesson.save_cursor());
}

}  // namespace timesign
