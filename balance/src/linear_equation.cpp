/*
 * Builds an equation's printed rows from its drawn terms; products and right side are computed on
 * demand, so the rows cannot disagree.
 */
#include "linear_equation.h"

#include "drillkit/linear_terms.h"
#include "drillkit/number_text.h"

namespace balance {

// No blank follows "+" or "=" here, as printed_number_text brings its own before the number.
std::string LinearEquation::text() const {
  return coefficient_text() + letter_text() + " +" +
         drillkit::printed_number_text(static_cast<float>(constant)) + " =" +
         drillkit::printed_number_text(static_cast<float>(right_side()));
}

std::string LinearEquation::subtracted_text() const {
  return coefficient_text() + letter_text() + " = " + std::to_string(product());
}

std::string LinearEquation::solved_text() const {
  return letter_text() + " = " + solution_text();
}

LinearEquation make_linear_equation(drillkit::Random& random) {
  return {drillkit::draw_linear_terms(random)};
}

}  // namespace balance
