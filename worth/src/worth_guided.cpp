#include <string>

#include "drillkit/number_text.h"
#include "working_steps.h"
#include "worth_options.h"

namespace worth {

namespace {

// Reads digits at the place until it is settled: a right digit at once, or whatever the
// second try is. A wrong first try beeps and leaves the blank. The right digit is shown.
void settle_digit(drillkit::Lesson& lesson, int row, int column, char right_digit) {
  bool second_try = false;
  char digit = digit_blank(lesson, row, column);
  while (digit != right_digit && !second_try) {
    second_try = true;
    lesson.machine.beep();
    digit = static_cast<char>('0' + lesson.read_digit_key());
  }
  lesson.screen.print_at(row, column, std::string(1, right_digit));
}

// Each digit of `digits` in the columns after `column_before_first`.
void settle_number(drillkit::Lesson& lesson, int row, int column_before_first,
                   const std::string& digits) {
  for (std::size_t k = 1; k <= digits.size(); ++k) {
    settle_digit(lesson, row, column_before_first + static_cast<int>(k), digits[k - 1]);
  }
}

}  // namespace

void worth_guided(drillkit::Lesson& lesson, const SubstitutionProblem& problem) {
  show_instruction(lesson, std::string("Substitute _?_ for the ") + problem.letter + ".");
  show_substitution_line(lesson, problem, " ");
  settle_digit(lesson, substitution_row, substituted_digit_column, problem.value_text().front());

  show_instruction(lesson, "Multiply: (" + problem.coefficient_text() + " X" +
                               drillkit::printed_number_text(static_cast<float>(problem.value)) +
                               ") ");
  settle_number(lesson, computation_row, 13, problem.product_digits());

  show_instruction(lesson,
                   "Now add:  " + problem.product_digits() + " + " + problem.constant_text());
  show_addition_with_pauses(lesson, problem);
  settle_number(lesson, computation_row, 25, problem.result_digits());

  lesson.clear_from_row(instruction_row);
  lesson.praise_student();
}

}  // namespace worth
