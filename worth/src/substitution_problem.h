#pragma once
// The one kind of problem worth drills: evaluate a·v + b for a whole-number value of v,
// drawn at random, and the texts the screens make from it.

#include <string>
#include <string_view>

#include "drillkit/linear_terms.h"
#include "drillkit/random.h"

namespace worth {

// The terms, with the value as the number substituted for the letter.
struct SubstitutionProblem : drillkit::LinearTerms {
  std::string coefficient_text() const { return std::to_string(coefficient); }
  std::string value_text() const { return std::to_string(value); }
  std::string constant_text() const { return std::to_string(constant); }

  int product() const { return coefficient * value; }
  int result() const { return product() + constant; }
  // The decimal digits without sign or blank: "35", "8".
  std::string product_digits() const { return std::to_string(product()); }
  std::string result_digits() const { return std::to_string(result()); }
};

// Draws a new problem: coefficient, value, constant and letter, in that order.
SubstitutionProblem make_substitution_problem(drillkit::Random& random);

// "5x + 3": always 6 characters.
std::string expression_text(const SubstitutionProblem& problem);
// "Evaluate 5x + 3 when x = 7.": always 27 characters.
std::string problem_statement(const SubstitutionProblem& problem);
// The substitution line "5(7) +  3  =" as it is read aloud: "5 times 7 plus 3 equals", with
// `inside` in place of the 7 (a blank to fill in is "_").
std::string spoken_substitution(const SubstitutionProblem& problem, std::string_view inside);
// "5x  +  3  =": printed at row 14, column 14, so that the plus sign, the constant and the
// equals sign fall in columns 18, 21 and 24, where the working lines put theirs.
std::string work_line(const SubstitutionProblem& problem);

}  // namespace worth
