#pragma once
// The pieces the four option routines build their working from: the instruction line, the
// substitution line, the blanks the student types digits into, and the addition part of the
// computation line.

#include <string>
#include <string_view>

#include "drillkit/lesson.h"
#include "substitution_problem.h"

namespace worth {

// Text places of the working (row, column).
inline constexpr int instruction_row = 21;
inline constexpr int instruction_column = 3;
inline constexpr int substitution_row = 16;
inline constexpr int substitution_column = 13;
inline constexpr int substituted_digit_column = 15;
inline constexpr int computation_row = 18;
inline constexpr int addition_column = 17;

// Clears from the instruction row and prints `text` at its place.
void show_instruction(drillkit::Lesson& lesson, std::string_view text);

// "5(7) +  3  =" with `inside` between the parentheses, at the substitution line's place.
void show_substitution_line(drillkit::Lesson& lesson, const SubstitutionProblem& problem,
                            std::string_view inside);

// Shows "_" at (row, column) and reads one digit key; returns the digit.
char digit_blank(drillkit::Lesson& lesson, int row, int column);

// One try: a blank, the typed digit shown over it. True when it is `right_digit`.
bool enter_digit_once(drillkit::Lesson& lesson, int row, int column, char right_digit);

// One try at each digit of `digits` in the columns after `column_before_first`, every digit
// asked whatever the earlier ones were. True when all were right.
bool enter_number_once(drillkit::Lesson& lesson, int row, int column_before_first,
                       const std::string& digits);

// " +  3  =" after the product, a short pause before each part; the line ends.
void show_addition_with_pauses(drillkit::Lesson& lesson, const SubstitutionProblem& problem);

}  // namespace worth
