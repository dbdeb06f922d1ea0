/*
 * Carries one problem from its draw to its result. make_problem sets the numbers and operation,
 * show_problem draws them and sets x1_, and run_option then demonstrates, guides or quizzes; they
 * need that order because each reads members set before it. The working steps share x1_ and x2_ as
 * the ends of the move, and replay_ tells the demonstration that the quiz called it.
 */
#include "numline_drill.h"

#include "drill_texts.h"
#include "drillkit/number_text.h"
#include "number_line.h"
#include "text_places.h"
#include "title_words.h"

namespace numline {

namespace {

constexpr int offer_row = 21;
// Room for the longest answer, "-18".
constexpr int quiz_max_length = 3;

}  // namespace

NumlineDrill::NumlineDrill() : built_in_list_({}, title_words()) {}

void NumlineDrill::make_problem(drillkit::Lesson& lesson) {
  problem_ = make_add_sub_problem(lesson.machine.random());
  operation_ = operation_for(lesson.state.tries_count);
}

void NumlineDrill::show_problem(drillkit::Lesson& lesson) {
  lesson.clear_from_row(8);
  draw_number_line(lesson.screen);
  lesson.screen.print_at(statement_row, statement_column, statement_text(problem_, operation_));
  lesson.say(spoken_statement(problem_, operation_));
  // Start of the point, the bar and the move: a first number of -3 gives 8 * -3 + 160 = 136.
  x1_ = number_x(static_cast<int>(problem_.number(slot_first)));
  draw_problem_frame(lesson.screen, operation_);
  replay_ = false;
}

drillkit::Continuation NumlineDrill::run_option(drillkit::Lesson& lesson) {
  switch (lesson.state.option) {
    case 1:
      return run_demonstration(lesson);
    case 2:
      run_guided(lesson);
      return drillkit::Continuation::go_on;
    default:
      return run_quiz(lesson);
  }
}

drillkit::Continuation NumlineDrill::run_quiz(drillkit::Lesson& lesson) {
  const int slot = answer_slot(operation_);
  begin_history_problem(lesson, slot);
  lesson.print_aloud(statement_row, message_column, answer_prompt_text);
  const float answer = read_answer(lesson, quiz_max_length);
  // Shown before the typed answer is judged, so after a wrong one the right answer already stands
  // beside the statement.
  show_answer(lesson, statement_row, slot);
  // Both sides are small whole numbers, which a float holds exactly, so == needs no tolerance.
  if (answer == problem_.number(slot)) {
    lesson.end_problem(true);
    lesson.praise_student();
    return drillkit::Continuation::go_on;
  }
  lesson.machine.beep();
  lesson.print_aloud(offer_row, message_column, offer_text);
  const bool shown = lesson.ask_yes_no() == "y";
  if (shown) lesson.note_replay_shown();
  lesson.end_problem(false, drillkit::sign_size_diagnosis(answer, problem_.number(slot)));
  if (!shown) return drillkit::Continuation::go_on;
  lesson.clear_from_row(offer_row);
  // Makes the demonstration skip its continue prompts; it is reset afterwards so that it does not
  // carry over.
  replay_ = true;
  const drillkit::Continuation next = run_demonstration(lesson);
  replay_ = false;
  return next;
}

void NumlineDrill::plot_first_point(drillkit::Lesson& lesson, int first_row) {
  lesson.print_aloud(first_row, message_column, first_step_text);
  lesson.pause();
  plot_point(lesson.screen, x1_);
}

void NumlineDrill::show_answer(drillkit::Lesson& lesson, int row, int slot) const {
  lesson.screen.print_at(row, answer_column, problem_.text(slot));
  lesson.say(spoken_statement(problem_, operation_) + " = " + problem_.text(slot));
}

void NumlineDrill::aim_move(int move_slot) {
  // The factor must match number_x: from x1_ = 136 (-3), a move of 5 ends at 136 + 40 = 176, the
  // column of 2.
  x2_ = x1_ + 8 * static_cast<int>(problem_.number(move_slot));
}

void NumlineDrill::begin_history_problem(drillkit::Lesson& lesson, int slot) const {
  lesson.begin_problem(statement_text(problem_, operation_), problem_.text(slot));
}

float NumlineDrill::read_answer(drillkit::Lesson& lesson, std::size_t max_length) {
  // A lone sign counts as 0 here, so "-" is right when the answer is 0.
  return drillkit::value_of_text(lesson.enter_signed_number({.allowed_characters = "-+0123456789",
                                                             .max_length = max_length,
                                                             .underline = drillkit::Underline::off,
                                                             .place = {}}));
}

}  // namespace numline
