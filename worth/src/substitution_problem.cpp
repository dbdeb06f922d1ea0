/*
 * Draws the terms of a problem and words them for the screen and for speech. The fixed text
 * lengths and columns hold only while coefficient, value and constant have one digit each. A
 * printed number brings its own leading blank, so the literal before it ends right at the sign.
 */
#include "substitution_problem.h"

#include "drillkit/number_text.h"

namespace worth {

SubstitutionProblem make_substitution_problem(drillkit::Random& random) {
  return {drillkit::draw_linear_terms(random)};
}

std::string expression_text(const SubstitutionProblem& problem) {
  return problem.coefficient_text() + problem.letter + " +" +
         drillkit::printed_number_text(static_cast<float>(problem.constant));
}

std::string problem_statement(const SubstitutionProblem& problem) {
  return "Evaluate " + expression_text(problem) + " when " + problem.letter + " =" +
         drillkit::printed_number_text(static_cast<float>(problem.value)) + ".";
}

std::string spoken_substitution(const SubstitutionProblem& problem, std::string_view inside) {
  return problem.coefficient_text() + " times " + std::string(inside) + " plus " +
         problem.constant_text() + " equals";
}

std::string work_line(const SubstitutionProblem& problem) {
  // From column 14 this puts the 5 and the letter in 14 and 15, the plus in 18, the 3 in 21 and
  // the equals sign in 24.
  return problem.coefficient_text() + problem.letter + "  + " +
         drillkit::printed_number_text(static_cast<float>(problem.constant)) + "  =";
}

}  // namespace worth
