/*
 * Takes one try at every digit of the three steps and judges the problem only when all are in. A
 * wrong digit stays on the screen as typed, yet the later steps are checked against the right
 * values, so a slip in one does not spoil the next. The history entry is opened before the first
 * key and closed once, as right or with the first wrong step.
 */
#include <array>
#include <string>

#include "working_steps.h"
#include "worth_options.h"

namespace worth {

namespace {

// Row 12 lies between the statement's frame and the tall work box; the working still fills rows 14
// to 18.
constexpr int correct_answer_row = 12;
constexpr int correct_answer_column = 3;
constexpr float answer_to_diagnosis_pause_s = 0.75f;

}  // namespace

void worth_step_test(drillkit::Lesson& lesson, const SubstitutionProblem& problem,
                     const DiagnosisTexts& diagnosis_texts) {
  // One flag a step: substitution, multiplication, addition.
  std::array<bool, 3> step_errors{};
  begin_history_problem(lesson, problem);

  show_instruction(lesson, std::string("Substitute for the ") + problem.letter + ":");
  show_substitution_line(lesson, problem, " ");
  // There is one column between the parentheses, so only the value's first digit is asked.
  step_errors[0] = !enter_digit_once(lesson, substitution_row, substituted_digit_column,
                                     problem.value_text().front());

  show_instruction(lesson, "Multiply.");
  step_errors[1] = !enter_number_once(lesson, computation_row, 13, problem.product_digits());

  show_instruction(lesson, "Now add.");
  show_addition_with_pauses(lesson, problem);
  step_errors[2] = !enter_number_once(lesson, computation_row, 25, problem.result_digits());

  lesson.clear_from_row(instruction_row);
  // Errors in steps 0 and 2 give 0, the earlier one; without an error the index reaches 3, the
  // size of the array.
  std::size_t first_wrong = 0;
  while (first_wrong < step_errors.size() && !step_errors[first_wrong]) ++first_wrong;
  if (first_wrong == step_errors.size()) {
    lesson.end_problem(true);
    lesson.praise_student();
    return;
  }
  lesson.note_hint_shown();
  lesson.end_problem(false, step_diagnosis(first_wrong));
  lesson.miss_tune();
  lesson.print_aloud(correct_answer_row, correct_answer_column,
                     "The correct answer is " + problem.result_digits() + ".");
  lesson.pause_for(answer_to_diagnosis_pause_s);
  // The index that chose the history's diagnosis also picks the text, so both lists must keep the
  // same step order.
  lesson.print_aloud(instruction_row, instruction_column, diagnosis_texts[first_wrong]);
  lesson.pause();
}

}  // namespace worth
