// Option 1: the drill works the problem with counters, then gives the sign rule and the
// signed answer.

#include "drill_figures.h"
#include "screen_places.h"
#include "timesign_drill.h"

namespace timesign {

drillkit::Continuation TimesignDrill::run_demonstration(drillkit::Lesson& lesson) {
  if (problem_.operation == Operation::multiply) return demonstrate_multiplication(lesson);
  return demonstrate_division(lesson);
}

drillkit::Continuation TimesignDrill::demonstrate_multiplication(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const auto& t = problem_.texts;
  print_at_and_stay(screen, 20, 2,
                    "Multiply: " + t[slot::unsigned_a] + " X " + t[slot::unsigned_b] + " = ");
  const drillkit::TextPlace answer_place = lesson.save_cursor();
  lesson.pause();
  draw_counters(screen, lesson.machine.random(), problem_);
  lesson.restore_cursor(answer_place);
  screen.print(t[slot::unsigned_product]);
  if (lesson.continue_prompt() == drillkit::Continuation::stop) return drillkit::Continuation::stop;
  lesson.clear_from_row(20);
  print_at(screen, 19, 5, problem_.sign_sentence);
  print_at(screen, 21, 5, problem_.result_sentence);
  print_at(screen, problem_row, problem_.answer_column, t[slot::product]);
  return drillkit::Continuation::go_on;
}

drillkit::Continuation TimesignDrill::demonstrate_division(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const auto& t = problem_.texts;
  print_at_and_stay(screen, 20, 2,
                    "Divide: " + t[slot::unsigned_b] + ")" + t[slot::unsigned_product] + " = ");
  const drillkit::TextPlace answer_place = lesson.save_cursor();
  draw_division_bar(screen, 80, 150);
  lesson.pause();
  draw_counters(screen, lesson.machine.random(), problem_);
  lesson.restore_cursor(answer_place);
  screen.print(t[slot::unsigned_quotient]);
  if (lesson.continue_prompt() == drillkit::Continuation::stop) return drillkit::Continuation::stop;
  lesson.clear_from_row(20);
  print_at(screen, 19, 5, problem_.sign_sentence);
  print_at(screen, 21, 5, problem_.result_sentence);
  print_at(screen, problem_row, problem_.answer_column, t[slot::quotient]);
  return drillkit::Continuation::go_on;
}

}  // namespace timesign
