#pragma once
// The current equation a·v + b = c of a problem, and the drawing of a new one.

#include <string>

#include "drillkit/linear_terms.h"
#include "drillkit/random.h"

namespace balance {

// The terms, with the value of the letter as the solution to be found.
struct LinearEquation : drillkit::LinearTerms {
  int solution() const { return value; }
  int product() const { return coefficient * value; }
  int right_side() const { return product() + constant; }
  std::string coefficient_text() const { return std::to_string(coefficient); }
  std::string solution_text() const { return std::to_string(value); }
  std::string constant_text() const { return std::to_string(constant); }
  std::string letter_text() const { return std::string(1, letter); }
  // "5x + 3 = 38": 11 characters with a two-digit right side, 10 with one digit.
  std::string text() const;
  // The two rows that solve it, as they are read aloud: "5x = 35" and "x = 7".
  std::string subtracted_text() const;
  std::string solved_text() const;
};

// Draws a new equation: coefficient, solution, constant and letter, in that order.
LinearEquation make_linear_equation(drillkit::Random& random);

}  // namespace balance
