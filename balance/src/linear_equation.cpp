#include "linear_equation.h"

#include <cmath>

#include "drillkit/number_text.h"

namespace balance {

namespace {

// floor(n · r) + offset in single precision, as every value of the drill is kept: a draw
// just below a part's upper end may round up into the next part.
int scaled(float r, int n, int offset) {
  return static_cast<int>(std::floor(static_cast<float>(n) * r)) + offset;
}

// The n-th lowercase letter, 1..26, where i, l, o and u (easily mistaken for 1, 0 and v)
// give way to the letter after them.
char letter_number(int n) {
  if (n == 9 || n == 12 || n == 15 || n == 21) ++n;
  return static_cast<char>('a' + n - 1);
}

}  // namespace

std::string LinearEquation::text() const {
  return coefficient_text() + letter_text() + " +" +
         drillkit::number_text(static_cast<float>(constant)) + " =" +
         drillkit::number_text(static_cast<float>(right_side()));
}

LinearEquation make_linear_equation(const RandomDraw& draw) {
  LinearEquation equation;
  equation.coefficient = scaled(draw(), 8, 2);
  equation.solution = scaled(draw(), 9, 1);
  equation.constant = scaled(draw(), 9, 1);
  equation.letter = letter_number(scaled(draw(), 26, 1));
  return equation;
}

}  // namespace balance
