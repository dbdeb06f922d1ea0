#include <optional>
#include <string>

#include "drillkit/number_text.h"
#include "working_steps.h"
#include "worth_options.h"

namespace worth {

namespace {

// Reads digits at the place until it is settled: a right digit at once, or whatever the
// second try is. A wrong first try beeps and leaves the blank. The right digit is shown.
// True when the first try was right.
bool settle_digit(drillkit::Lesson& lesson, int row, int column, char right_digit) {
  bool second_try = false;
  char digit = digit_blank(lesson, row, column);
  while (digit != right_digit && !second_try) {
    second_try = true;
    lesson.machine.beep();
    digit = static_cast<char>('0' + lesson.read_digit_key());
  }
  lesson.screen.print_at(row, column, std::string(1, right_digit));
  return !second_try;
}

// Each digit of `digits` in the columns after `column_before_first`. True when every first
// try was right.
bool settle_number(drillkit::Lesson& lesson, int row, int column_before_first,
                   const std::string& digits) {
  bool all_right = true;
  for (std::size_t k = 1; k <= digits.size(); ++k) {
    all_right &=
        settle_digit(lesson, row, column_before_first + static_cast<int>(k), digits[k - 1]);
  }
  return all_right;
}

}  // namespace

void worth_guided(drillkit::Lesson& lesson, const SubstitutionProblem& problem) {
  // The first step with a wrong first try, for the history.
  std::optional<std::size_t> first_wrong;
  auto note_step = [&first_wrong](std::size_t step, bool right) {
    if (!right && !first_wrong) first_wrong = step;
  };
  begin_history_problem(lesson, problem);
  show_instruction(lesson, std::string("Substitute _?_ for the ") + problem.letter + ".");
  show_substitution_line(lesson, problem, " ");
  note_step(0, settle_digit(lesson, substitution_row, substituted_digit_column,
                            problem.value_text().front()));

  show_instruction(lesson, "Multiply: (" + problem.coefficient_text() + " X" +
                               drillkit::printed_number_text(static_cast<float>(problem.value)) +
                               ") ");
  note_step(1, settle_number(lesson, computation_row, 13, problem.product_digits()));

  show_instruction(lesson,
                   "Now add:  " + problem.product_digits() + " + " + problem.constant_text());
  show_addition_with_pauses(lesson, problem);
  note_step(2, settle_number(lesson, computation_row, 25, problem.result_digits()));

  lesson.end_problem(!first_wrong,
                     first_wrong ? step_diagnosis(*first_wrong) : drillkit::Diagnosis::none);
  lesson.clear_from_row(instruction_row);
  lesson.praise_student();
}

}  // namespace worth
