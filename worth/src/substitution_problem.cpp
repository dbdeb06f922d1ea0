#include "substitution_problem.h"

#include "drillkit/number_text.h"

namespace worth {

SubstitutionProblem substitution_problem_of(const drillkit::LinearTerms& terms) {
  SubstitutionProblem problem;
  problem.coefficient = terms.coefficient;
  problem.value = terms.value;
  problem.constant = terms.constant;
  problem.letter = terms.letter;
  problem.coefficient_text = std::to_string(terms.coefficient);
  problem.value_text = std::to_string(terms.value);
  problem.constant_text = std::to_string(terms.constant);
  return problem;
}

SubstitutionProblem make_substitution_problem(drillkit::Random& random) {
  return substitution_problem_of(drillkit::draw_linear_terms(random));
}

std::string expression_text(const SubstitutionProblem& problem) {
  return problem.coefficient_text + problem.letter + " +" +
         drillkit::printed_number_text(static_cast<float>(problem.constant));
}

std::string problem_statement(const SubstitutionProblem& problem) {
  return "Evaluate " + expression_text(problem) + " when " + problem.letter + " =" +
         drillkit::printed_number_text(static_cast<float>(problem.value)) + ".";
}

std::string work_line(const SubstitutionProblem& problem) {
  return problem.coefficient_text + problem.letter + "  + " +
         drillkit::printed_number_text(static_cast<float>(problem.constant)) + "  =";
}

}  // namespace worth
