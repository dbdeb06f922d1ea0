/*
 * Prints the parts of the working and collects typed digits, for the option routines to put in
 * sequence. Each part has its own row, so a new instruction clears row 21 and below while the
 * lines on rows 16 and 18 stay. Digits are compared as characters with the decimal text of the
 * right number.
 */
#include "working_steps.h"

#include <string>

namespace worth {

void show_instruction(drillkit::Lesson& lesson, std::string_view text) {
  lesson.clear_from_row(instruction_row);
  lesson.print_aloud(instruction_row, instruction_column, text);
}

void show_substitution_line(drillkit::Lesson& lesson, const SubstitutionProblem& problem,
                            std::string_view inside) {
  const std::string line = problem.coefficient_text() + "(" + std::string(inside) + ") +  " +
                           problem.constant_text() + "  =";
  lesson.screen.print_at(substitution_row, substitution_column, line);
  // An open place is a space on the screen, which digit_blank overprints later, but it is spoken
  // as "_".
  lesson.say(spoken_substitution(problem, inside == " " ? "_" : inside));
}

char digit_blank(drillkit::Lesson& lesson, int row, int column) {
  lesson.screen.print_at(row, column, "_");
  return static_cast<char>('0' + lesson.read_digit_key());
}

bool enter_digit_once(drillkit::Lesson& lesson, int row, int column, char right_digit) {
  const char digit = digit_blank(lesson, row, column);
  lesson.screen.print_at(row, column, std::string(1, digit));
  return digit == right_digit;
}

bool enter_number_once(drillkit::Lesson& lesson, int row, int column_before_first,
                       const std::string& digits) {
  bool all_right = true;
  // k starts at 1 because the column given is the one before the number: 13 with the digits 35
  // asks in columns 14 and 15.
  for (std::size_t k = 1; k <= digits.size(); ++k) {
    const int column = column_before_first + static_cast<int>(k);
    // There is no early exit: after a wrong digit the rest of the number's keys would otherwise go
    // to the next step's blanks.
    if (!enter_digit_once(lesson, row, column, digits[k - 1])) all_right = false;
  }
  return all_right;
}

void show_addition_with_pauses(drillkit::Lesson& lesson, const SubstitutionProblem& problem) {
  // From column 17 the plus falls in 18, the constant in 21 and the equals sign in 24, as
  // print_number leaves a blank on either side of the number.
  lesson.screen.locate(computation_row, addition_column);
  lesson.pause_short();
  lesson.screen.print(" + ");
  lesson.screen.print_number(static_cast<float>(problem.constant));
  lesson.pause_short();
  lesson.screen.print_line(" =");
  lesson.say("+ " + problem.constant_text() + " =");
}

}  // namespace worth
