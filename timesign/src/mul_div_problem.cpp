/*
 * Builds a problem from two signed numbers: first the values, then their texts, then the sign
 * sentences that match the answer. Random problems and given numbers go through the same builder,
 * so screen text and judged answer come from one set of values. A division is made backwards from
 * its quotient a and divisor b, which keeps the answers of drawn divisions whole.
 */
#include "mul_div_problem.h"

#include <cmath>

#include "drillkit/number_text.h"
#include "screen_places.h"

namespace timesign {

namespace {

// floor(n * r) for a draw 0 <= r < 1, in single precision like every value the drill keeps.
int scaled_draw(drillkit::Random& random, int n) {
  return static_cast<int>(std::floor(static_cast<float>(n) * random.next()));
}

// The first draw gives 0 to 7, so a lowest magnitude of 2 yields 2 to 9, and zero can't occur with
// a lowest of 1 or more. The sign takes a second draw.
float draw_signed(drillkit::Random& random, int lowest_magnitude) {
  float number = static_cast<float>(scaled_draw(random, 8) + lowest_magnitude);
  if (scaled_draw(random, 2) == 1) number = -number;
  return number;
}

}  // namespace

SignSentences load_sign_sentences(drillkit::BuiltInList& list) {
  SignSentences sentences{};
  list.restore();
  for (int row = 1; row <= sign_rule_row; ++row)
    for (int column = 1; column <= 2; ++column) sentences[row][column] = list.read_text();
  return sentences;
}

MulDivProblem mul_div_problem_of(float a, float b, Operation operation,
                                 const SignSentences& sentences) {
  MulDivProblem problem;
  problem.operation = operation;
  auto& n = problem.numbers;
  auto& t = problem.texts;
  n[slot::a] = a;
  n[slot::b] = b;
  n[slot::product] = a * b;
  // Needs a nonzero b.
  n[slot::quotient] = n[slot::product] / b;
  // The offset of 4 pairs each signed slot with its unsigned one; unsigned_answer() relies on the
  // same distance.
  for (int k = slot::a; k <= slot::quotient; ++k) n[k + 4] = std::fabs(n[k]);
  for (int k = slot::a; k <= slot::unsigned_quotient; ++k) t[k] = drillkit::bare_number_text(n[k]);

  problem.sign_index = 2;
  if (operation == Operation::multiply) {
    problem.problem_text = t[slot::a] + " X " + t[slot::b] + " = ";
    problem.unsigned_problem_text = t[slot::unsigned_a] + " X " + t[slot::unsigned_b] + " = ";
    if (n[slot::product] == n[slot::unsigned_product]) problem.sign_index = 1;
  } else {
    problem.problem_text = t[slot::b] + ")" + t[slot::product] + " = ";
    problem.unsigned_problem_text = t[slot::unsigned_b] + ")" + t[slot::unsigned_product] + " = ";
    // The quotient decides here, not the dividend: a = 3, b = -4 shows the dividend -12, yet the
    // answer 3 is positive.
    if (n[slot::quotient] == n[slot::unsigned_quotient]) problem.sign_index = 1;
  }
  // "3 X 4 = " has 8 characters, so from column 27 the answer starts at 35.
  problem.answer_column = problem_column + static_cast<int>(problem.problem_text.size());
  problem.sign_sentence = sentences[sign_rule_row][problem.sign_index];
  problem.result_sentence = sentences[static_cast<int>(operation)][problem.sign_index];
  return problem;
}

MulDivProblem make_mul_div_problem(drillkit::Random& random, const SignSentences& sentences) {
  // Separate statements fix the order of the draws; as function arguments their order would be
  // unspecified, and the same random sequence could give another problem.
  const float a = draw_signed(random, 1);
  const float b = draw_signed(random, 2);
  const Operation operation = scaled_draw(random, 2) == 1 ? Operation::divide : Operation::multiply;
  return mul_div_problem_of(a, b, operation, sentences);
}

}  // namespace timesign
