#include "numline_drill.h"

#include "drill_texts.h"
#include "drillkit/number_text.h"
#include "number_line.h"
#include "title_words.h"

namespace numline {

namespace {

constexpr int statement_row = 16, statement_column = 24;
constexpr int answer_column = 33;
constexpr int prompt_column = 2;
constexpr int offer_row = 21;
constexpr int quiz_max_length = 3;

}  // namespace

NumlineDrill::NumlineDrill() : built_in_list_({}, title_words()) {}

void NumlineDrill::run_problem_loop(drillkit::Lesson& lesson) {
  problem_number_ = 1;
  problem_ = make_add_sub_problem(lesson.machine.random());
  for (;;) {
    lesson.clear_from_row(8);
    draw_number_line(lesson.screen);
    operation_ = operation_for(problem_number_);
    print_at(lesson, statement_row, statement_column, statement_text(problem_, operation_));
    x1_ = number_x(static_cast<int>(problem_.number(slot_first)));
    draw_problem_frame(lesson.screen, operation_);
    replay_ = false;
    drillkit::Continuation next = drillkit::Continuation::go_on;
    switch (lesson.state.option) {
      case 1:
        next = run_demonstration(lesson);
        break;
      case 2:
        run_guided(lesson);
        break;
      default:
        next = run_quiz(lesson);
        break;
    }
    if (next == drillkit::Continuation::stop) return;
    if (continue_or_stop(lesson) || problem_number_ >= lesson.state.problem_count) return;
    ++problem_number_;
    problem_ = make_add_sub_problem(lesson.machine.random());
  }
}

drillkit::Continuation NumlineDrill::run_quiz(drillkit::Lesson& lesson) {
  lesson.state.tries_count = problem_number_;
  const int slot = answer_slot(operation_);
  print_at(lesson, statement_row, prompt_column, answer_prompt_text);
  begin_history_problem(lesson, slot);
  const float answer = read_answer(lesson, quiz_max_length);
  print_at(lesson, statement_row, answer_column, problem_.text(slot));
  if (answer == problem_.number(slot)) {
    lesson.end_problem(true);
    lesson.praise_student();
    return drillkit::Continuation::go_on;
  }
  lesson.machine.beep();
  print_at(lesson, offer_row, prompt_column, offer_text);
  const bool shown = lesson.ask_yes_no() == "y";
  if (shown) lesson.note_replay_shown();
  lesson.end_problem(false, drillkit::sign_size_diagnosis(answer, problem_.number(slot)));
  if (!shown) return drillkit::Continuation::go_on;
  lesson.clear_from_row(offer_row);
  replay_ = true;
  const drillkit::Continuation next = run_demonstration(lesson);
  replay_ = false;
  return next;
}

void NumlineDrill::begin_history_problem(drillkit::Lesson& lesson, int slot) const {
  lesson.begin_problem(statement_text(problem_, operation_), problem_.text(slot));
}

float NumlineDrill::read_answer(drillkit::Lesson& lesson, std::size_t max_length) {
  return drillkit::value_of_text(lesson.enter_signed_number({.allowed_characters = "-+0123456789",
                                                             .max_length = max_length,
                                                             .underline = drillkit::Underline::off,
                                                             .place = {}}));
}

bool NumlineDrill::continue_or_stop(drillkit::Lesson& lesson) {
  return lesson.continue_prompt() == drillkit::Continuation::stop;
}

void NumlineDrill::print_at(drillkit::Lesson& lesson, int row, int column, std::string_view text) {
  lesson.screen.locate(row, column);
  lesson.screen.print(text);
}

}  // namespace numline
