#include "spoken_problem.h"

namespace timesign {

namespace {

// A multiplication reads factor by factor, a division as the dividend divided by the divisor.
std::string spoken(const MulDivProblem& problem, int a, int b, int product) {
  if (problem.operation == Operation::multiply)
    return problem.texts[a] + " times " + problem.texts[b];
  return problem.texts[product] + " divided by " + problem.texts[b];
}

}  // namespace

std::string spoken_problem(const MulDivProblem& problem) {
  return spoken(problem, slot::a, slot::b, slot::product);
}

std::string spoken_unsigned_problem(const MulDivProblem& problem) {
  return spoken(problem, slot::unsigned_a, slot::unsigned_b, slot::unsigned_product);
}

}  // namespace timesign
