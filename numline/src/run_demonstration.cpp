// Option 1, and the replay of a missed quiz problem: the drill works the problem itself.
// A subtraction a - b is worked as a + (-b).

#include "drill_texts.h"
#include "number_line.h"
#include "numline_drill.h"

namespace numline {

namespace {

constexpr int named_row = 16, named_column = 2;
constexpr int answer_column = 33;
constexpr int second_line_row = 18, second_line_column = 24;
constexpr int message_column = 2;

}  // namespace

drillkit::Continuation NumlineDrill::run_demonstration(drillkit::Lesson& lesson) {
  if (operation_ == Operation::addition) return demonstrate_addition(lesson);
  return demonstrate_subtraction(lesson);
}

drillkit::Continuation NumlineDrill::demonstrate_addition(drillkit::Lesson& lesson) {
  constexpr int first_row = 19, move_row = 21;
  print_at(lesson, first_row, message_column, first_step_text);
  lesson.pause();
  plot_point(lesson.screen, x1_);
  if (!replay_ && continue_or_stop(lesson)) return drillkit::Continuation::stop;

  lesson.clear_from_row(first_row);
  x2_ = x1_ + 8 * static_cast<int>(problem_.number(slot_second));
  print_at(lesson, move_row, message_column, move_text(problem_, slot_second));
  draw_move_bar(lesson.screen, x1_, x2_);
  if (!replay_) {
    lesson.pause();
    print_at(lesson, named_row, named_column, answer_named_text(problem_.text(slot_sum)));
    print_at(lesson, named_row, answer_column, problem_.text(slot_sum));
  }
  draw_answer_arrow(lesson.screen, x2_);
  return drillkit::Continuation::go_on;
}

drillkit::Continuation NumlineDrill::demonstrate_subtraction(drillkit::Lesson& lesson) {
  constexpr int first_row = 20, move_row = 22;
  print_at(lesson, first_row, message_column, first_step_text);
  lesson.pause();
  plot_point(lesson.screen, x1_);
  if (!replay_ && continue_or_stop(lesson)) return drillkit::Continuation::stop;

  lesson.clear_from_row(first_row);
  print_at(lesson, first_row, message_column, rewriting_text(problem_));
  print_at(lesson, second_line_row, second_line_column, worked_second_line(problem_));
  lesson.pause();

  x2_ = x1_ - 8 * static_cast<int>(problem_.number(slot_second));
  print_at(lesson, move_row, message_column, move_text(problem_, slot_negated_second));
  draw_move_bar(lesson.screen, x1_, x2_);
  if (!replay_) {
    if (continue_or_stop(lesson)) return drillkit::Continuation::stop;
    print_at(lesson, named_row, named_column, answer_named_text(problem_.text(slot_difference)));
  }
  print_at(lesson, second_line_row, answer_column, problem_.text(slot_difference));
  draw_answer_arrow(lesson.screen, x2_);
  return drillkit::Continuation::go_on;
}

}  // namespace numline
