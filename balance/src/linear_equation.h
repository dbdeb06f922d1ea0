#pragma once
// The current equation a·v + b = c of a problem, and the drawing of a new one.

#include <string>

#include "drillkit/random.h"

namespace balance {

struct LinearEquation {
  int coefficient = 2;  // a, 2..9
  int solution = 1;     // the value of the letter, 1..9
  int constant = 1;     // b, 1..9
  char letter = 'x';    // a..z without i, l, o, u

  int product() const { return coefficient * solution; }
  int right_side() const { return product() + constant; }
  std::string coefficient_text() const { return std::to_string(coefficient); }
  std::string solution_text() const { return std::to_string(solution); }
  std::string constant_text() const { return std::to_string(constant); }
  std::string letter_text() const { return std::string(1, letter); }
  // "5x + 3 = 38": 11 characters with a two-digit right side, 10 with one digit.
  std::string text() const;
};

// Draws a new equation: coefficient, solution, constant and letter, in that order.
LinearEquation make_linear_equation(drillkit::Random& random);

}  // namespace balance
