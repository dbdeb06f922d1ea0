// Option 2: the drill plots the first number and makes the move; the student types the
// answer, which may be one character longer than the answer's text (room for a sign).

#include "drill_texts.h"
#include "number_line.h"
#include "numline_drill.h"
#include "text_places.h"

namespace numline {

namespace {

// Shared by both operations; take_guided_answer also clears from first_row before it prints a
// correction.
constexpr int first_row = 20, move_row = 22;

}  // namespace

void NumlineDrill::run_guided(drillkit::Lesson& lesson) {
  // Opens the history entry that take_guided_answer ends; both branches reach it, as no step
  // between can stop the run.
  begin_history_problem(lesson, answer_slot(operation_));
  if (operation_ == Operation::addition)
    guide_addition(lesson);
  else
    guide_subtraction(lesson);
}

void NumlineDrill::guide_addition(drillkit::Lesson& lesson) {
  aim_move(slot_second);
  plot_first_point(lesson, first_row);
  lesson.pause();
  lesson.print_aloud(move_row, message_column, move_text(problem_, slot_second));
  lesson.pause();
  draw_move_bar(lesson.screen, x1_, x2_);
  lesson.pause();
  // The prompt and the answer share row 16, at columns 2 and 33. A subtraction instead prompts on
  // row 17 and puts its answer on row 18, at the end of the rewritten line.
  take_guided_answer(lesson, {.prompt_row = 16, .answer_row = 16, .correction_row = 20}, slot_sum);
}

void NumlineDrill::guide_subtraction(drillkit::Lesson& lesson) {
  plot_first_point(lesson, first_row);
  lesson.pause();

  // Sets x2_ for the bar below and for the arrow that take_guided_answer draws last.
  aim_move(slot_negated_second);
  lesson.clear_from_row(first_row);
  lesson.print_aloud(first_row, message_column, rewriting_text(problem_));
  lesson.print_aloud(second_line_row, second_line_column, guided_second_line(problem_));
  lesson.pause();
  lesson.print_aloud(move_row, message_column, move_text(problem_, slot_negated_second));
  lesson.pause();
  draw_move_bar(lesson.screen, x1_, x2_);
  take_guided_answer(lesson, {.prompt_row = 17, .answer_row = 18, .correction_row = 21},
                     slot_difference);
}

void NumlineDrill::take_guided_answer(drillkit::Lesson& lesson, GuidedRows rows, int slot) {
  const std::string& answer = problem_.text(slot);
  lesson.print_aloud(rows.prompt_row, message_column, answer_prompt_text);
  // The limit follows the answer's text: "-12" allows four characters, so "-012" fits, while "7"
  // allows two, so "+07" is cut to "+0" and judged wrong.
  const float typed = read_answer(lesson, answer.size() + 1);
  const bool right = typed == problem_.number(slot);
  lesson.end_problem(right, drillkit::sign_size_diagnosis(typed, problem_.number(slot)));
  if (right) {
    lesson.screen.print_at(rows.answer_row, answer_column, answer);
    lesson.praise_student();
  } else {
    // Removes the step texts from row 20 down, while the prompt and the typed answer above stay
    // visible for comparison.
    lesson.clear_from_row(first_row);
    lesson.print_aloud(rows.correction_row, message_column, correction_text(answer));
    lesson.machine.beep();
    lesson.pause();
    // On a mistake the answer joins the statement after the correction, beep and pause; a right
    // answer is filled in at once.
    lesson.screen.print_at(rows.answer_row, answer_column, answer);
  }
  draw_answer_arrow(lesson.screen, x2_);
}

}  // namespace numline
