// Option 1, and the replay of a missed quiz problem: the drill works the problem itself.
// A subtraction a - b is worked as a + (-b).

#include "drill_texts.h"
#include "number_line.h"
#include "numline_drill.h"
#include "text_places.h"

namespace numline {

drillkit::Continuation NumlineDrill::run_demonstration(drillkit::Lesson& lesson) {
  if (operation_ == Operation::addition) return demonstrate_addition(lesson);
  return demonstrate_subtraction(lesson);
}

drillkit::Continuation NumlineDrill::demonstrate_addition(drillkit::Lesson& lesson) {
  constexpr int first_row = 19, move_row = 21;
  plot_first_point(lesson, first_row);
  // replay_ is tested first, so a replay does not call continue_prompt and waits for no key here.
  if (!replay_ && lesson.continue_prompt() == drillkit::Continuation::stop)
    return drillkit::Continuation::stop;

  lesson.clear_from_row(first_row);
  // Must come before the bar and the arrow, which both read x2_.
  aim_move(slot_second);
  lesson.print_aloud(move_row, message_column, move_text(problem_, slot_second));
  draw_move_bar(lesson.screen, x1_, x2_);
  // The quiz has already printed the answer beside the statement and said it, so a replay goes
  // straight on to the arrow.
  if (!replay_) {
    lesson.pause();
    lesson.print_aloud(statement_row, message_column, answer_named_text(problem_.text(slot_sum)));
    show_answer(lesson, statement_row, slot_sum);
  }
  draw_answer_arrow(lesson.screen, x2_);
  return drillkit::Continuation::go_on;
}

drillkit::Continuation NumlineDrill::demonstrate_subtraction(drillkit::Lesson& lesson) {
  constexpr int first_row = 20, move_row = 22;
  plot_first_point(lesson, first_row);
  if (!replay_ && lesson.continue_prompt() == drillkit::Continuation::stop)
    return drillkit::Continuation::stop;

  // Clears from row 20 down, which leaves the statement on row 16 and makes room for the rewriting
  // text on the same row.
  lesson.clear_from_row(first_row);
  lesson.print_aloud(first_row, message_column, rewriting_text(problem_));
  lesson.print_aloud(second_line_row, second_line_column, worked_second_line(problem_));
  lesson.pause();

  // Subtracting b is a move by -b: for 2 - -3 it is 3 to the right, from x = 176 to 200, the
  // column of 5.
  aim_move(slot_negated_second);
  lesson.print_aloud(move_row, message_column, move_text(problem_, slot_negated_second));
  draw_move_bar(lesson.screen, x1_, x2_);
  if (!replay_) {
    // Esc here leaves the bar standing but neither names the answer nor draws the arrow.
    if (lesson.continue_prompt() == drillkit::Continuation::stop)
      return drillkit::Continuation::stop;
    lesson.print_aloud(statement_row, message_column,
                       answer_named_text(problem_.text(slot_difference)));
  }
  // Done in a replay too, because the quiz filled in the answer on row 16 but not on this second
  // line.
  lesson.screen.print_at(second_line_row, answer_column, problem_.text(slot_difference));
  lesson.say(worked_second_line(problem_) + " " + problem_.text(slot_difference));
  draw_answer_arrow(lesson.screen, x2_);
  return drillkit::Continuation::go_on;
}

}  // namespace numline
