#pragma once
// The one kind of problem worth drills: evaluate a·v + b for a whole-number value of v,
// drawn at random, and the texts the screens make from it.

#include <string>

#include "drillkit/linear_terms.h"
#include "drillkit/random.h"

namespace worth {

struct SubstitutionProblem {
  int coefficient = 2;  // a, 2..9
  int value = 1;        // the number substituted for the letter, 1..9
  int constant = 1;     // b, 1..9
  char letter = 'a';    // a..z without i, l, o, u
  std::string coefficient_text = "2";
  std::string value_text = "1";
  std::string constant_text = "1";

  int product() const { return coefficient * value; }
  int result() const { return product() + constant; }
  // The decimal digits without sign or blank: "35", "8".
  std::string product_digits() const { return std::to_string(product()); }
  std::string result_digits() const { return std::to_string(result()); }
};

// The problem of these terms, with their texts.
SubstitutionProblem substitution_problem_of(const drillkit::LinearTerms& terms);
// Draws a new problem: coefficient, value, constant and letter, in that order.
SubstitutionProblem make_substitution_problem(drillkit::Random& random);

// "5x + 3": always 6 characters.
std::string expression_text(const SubstitutionProblem& problem);
// "Evaluate 5x + 3 when x = 7.": always 27 characters.
std::string problem_statement(const SubstitutionProblem& problem);
// "5x  +  3  =": printed at row 14, column 14, so that the plus sign, the constant and the
// equals sign fall in columns 18, 21 and 24, where the working lines put theirs.
std::string work_line(const SubstitutionProblem& problem);

}  // namespace worth
