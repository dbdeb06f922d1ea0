#include "substitution_problem.h"

#include <cmath>

#include "drillkit/number_text.h"

namespace worth {

namespace {

// floor(scale · r) + offset, for a draw r in [0, 1).
int scaled_draw(float draw, int scale, int offset) {
  return static_cast<int>(std::floor(static_cast<float>(scale) * draw)) + offset;
}

// The letter's place in the alphabet, 1..26, with i, l, o and u moved on to the next
// letter, so that j, m, p and v come twice as often as the others.
char letter_from_place(int place) {
  if (place == 9 || place == 12 || place == 15 || place == 21) ++place;
  return static_cast<char>('a' + place - 1);
}

}  // namespace

SubstitutionProblem problem_from_draws(const ProblemDraws& draws) {
  SubstitutionProblem problem;
  problem.coefficient = scaled_draw(draws.coefficient, 8, 2);
  problem.value = scaled_draw(draws.value, 9, 1);
  problem.constant = scaled_draw(draws.constant, 9, 1);
  problem.constant_text = std::to_string(problem.constant);
  problem.value_text = std::to_string(problem.value);
  problem.letter = letter_from_place(scaled_draw(draws.letter, 26, 1));
  problem.coefficient_text = std::to_string(problem.coefficient);
  return problem;
}

SubstitutionProblem make_substitution_problem(drillkit::Random& random) {
  ProblemDraws draws;
  draws.coefficient = random.next();
  draws.value = random.next();
  draws.constant = random.next();
  draws.letter = random.next();
  return problem_from_draws(draws);
}

std::string expression_text(const SubstitutionProblem& problem) {
  return problem.coefficient_text + problem.letter + " +" +
         drillkit::number_text(static_cast<float>(problem.constant));
}

std::string problem_statement(const SubstitutionProblem& problem) {
  return "Evaluate " + expression_text(problem) + " when " + problem.letter + " =" +
         drillkit::number_text(static_cast<float>(problem.value)) + ".";
}

std::string work_line(const SubstitutionProblem& problem) {
  return problem.coefficient_text + problem.letter + "  + " +
         drillkit::number_text(static_cast<float>(problem.constant)) + "  =";
}

}  // namespace worth
