#include "numline_drill.h"

#include "drill_texts.h"
#include "drillkit/key_notation.h"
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

bool is_esc(const std::string& key) {
  return key == std::string(1, drillkit::key_esc);
}

}  // namespace

NumlineDrill::NumlineDrill() : built_in_list_({}, title_words()) {}

void NumlineDrill::run_problem_loop(drillkit::Lesson& lesson) {
  lesson.state.last_key.clear();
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
    switch (lesson.state.option) {
      case 1:
        run_demonstration(lesson);
        break;
      case 2:
        run_guided(lesson);
        break;
      default:
        run_quiz(lesson);
        break;
    }
    if (is_esc(lesson.state.last_key)) return;
    if (continue_or_stop(lesson) || problem_number_ >= lesson.state.problem_count) return;
    ++problem_number_;
    problem_ = make_add_sub_problem(lesson.machine.random());
  }
}

void NumlineDrill::run_quiz(drillkit::Lesson& lesson) {
  lesson.state.tries_count = problem_number_;
  const int slot = answer_slot(operation_);
  print_at(lesson, statement_row, prompt_column, answer_prompt_text);
  const float answer = read_answer(lesson, quiz_max_length);
  print_at(lesson, statement_row, answer_column, problem_.text(slot));
  if (answer == problem_.number(slot)) {
    lesson.praise_student();
    return;
  }
  lesson.machine.beep();
  print_at(lesson, offer_row, prompt_column, offer_text);
  lesson.ask_yes_no();
  if (lesson.state.last_key != "y") return;
  lesson.clear_from_row(offer_row);
  replay_ = true;
  run_demonstration(lesson);
  replay_ = false;
}

float NumlineDrill::read_answer(drillkit::Lesson& lesson, int max_length) {
  lesson.state.allowed_characters = "-+0123456789";
  lesson.state.max_length = max_length;
  lesson.state.underline_on = false;
  return drillkit::value_of_text(lesson.enter_signed_number());
}

bool NumlineDrill::continue_or_stop(drillkit::Lesson& lesson) {
  lesson.continue_prompt();
  return is_esc(lesson.state.last_key);
}

void NumlineDrill::print_at(drillkit::Lesson& lesson, int row, int column, std::string_view text) {
  lesson.screen.locate(row, column);
  lesson.screen.print(text);
}

}  // namespace numline
