/*
 * Turns a pair of numbers into a complete problem, with the sum, difference and negated second
 * number stored beside their texts so that later code just looks slots up. Drawn pairs and given
 * pairs pass through the same filling step, so both follow the same slot layout.
 */
#include "add_sub_problem.h"

#include <cmath>

#include "drillkit/number_text.h"

namespace numline {

namespace {

// One of -9..-1, 1..9, all equally likely: a magnitude draw, then a sign draw.
float draw_signed_digit(drillkit::Random& random) {
  // A draw of 0.5 gives floor(4.5) + 1 = 5; the + 1 keeps zero out.
  const float magnitude = std::floor(9 * random.next()) + 1;
  const bool negative = std::floor(2 * random.next()) == 1;
  return negative ? -magnitude : magnitude;
}

}  // namespace

int answer_slot(Operation operation) {
  // Addition (1) gives slot 3 and subtraction (2) slot 4, so renumbering the enum or the slots
  // breaks this.
  return static_cast<int>(operation) + 2;
}

AddSubProblem add_sub_problem_of(float first, float second) {
  AddSubProblem problem;
  problem.numbers[slot_first] = first;
  problem.numbers[slot_second] = second;
  problem.numbers[slot_sum] = first + second;
  problem.numbers[slot_difference] = first - second;
  problem.numbers[slot_negated_second] = -second;
  for (int slot = slot_first; slot <= slot_negated_second; ++slot)
    problem.texts[slot] = drillkit::bare_number_text(problem.numbers[slot]);
  return problem;
}

AddSubProblem make_add_sub_problem(drillkit::Random& random) {
  // Drawn in separate statements because C++ leaves the evaluation order of call arguments open,
  // and the first number must take the first two draws.
  const float first = draw_signed_digit(random);
  const float second = draw_signed_digit(random);
  return add_sub_problem_of(first, second);
}

Operation operation_for(int problem_number) {
  return problem_number % 2 == 1 ? Operation::subtraction : Operation::addition;
}

}  // namespace numline
