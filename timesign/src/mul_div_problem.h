#pragma once
// One multiplication or division of two signed integers, with the texts the drill prints,
// and the table of sign-rule sentences.

#include <array>
#include <string>

#include "drillkit/builtin_list.h"
#include "drillkit/random.h"

namespace timesign {

enum class Operation { multiply = 1, divide = 2 };

// Row 1 the product sentences, row 2 the quotient sentences, row 3 the sign rule; column 1
// for a positive answer (same signs), column 2 for a negative one. Index 0 is unused.
using SignSentences = std::array<std::array<std::string, 11>, 11>;
inline constexpr int sign_rule_row = 3;

// Reads the six sentences from the list's start, row by row.
SignSentences load_sign_sentences(drillkit::BuiltInList& list);

// Slots of `numbers` and `texts` (entries 1..8; 0, 9 and 10 stay empty).
namespace slot {
inline constexpr int a = 1;         // first factor, or the quotient of a division
inline constexpr int b = 2;         // second factor, or the divisor
inline constexpr int product = 3;   // a x b: the product, or the dividend
inline constexpr int quotient = 4;  // product / b (equal to a)
inline constexpr int unsigned_a = 5;
inline constexpr int unsigned_b = 6;
inline constexpr int unsigned_product = 7;
inline constexpr int unsigned_quotient = 8;
}  // namespace slot

struct MulDivProblem {
  Operation operation = Operation::multiply;
  std::array<float, 11> numbers{};
  std::array<std::string, 11> texts{};
  int sign_index = 1;  // 1: the answer is positive, 2: negative
  std::string problem_text;
  // The problem without signs, as the counters work it: "3 X 4 = " or "4)12 = ".
  std::string unsigned_problem_text;
  int answer_column = 0;  // column right after problem_text printed from column 27
  std::string sign_sentence;
  std::string result_sentence;

  // The answer: the product of a multiplication, the quotient of a division; with and
  // without its sign.
  int answer_slot() const {
    return operation == Operation::multiply ? slot::product : slot::quotient;
  }
  float answer() const { return numbers[answer_slot()]; }
  const std::string& answer_text() const { return texts[answer_slot()]; }
  float unsigned_answer() const { return numbers[answer_slot() + 4]; }
  const std::string& unsigned_answer_text() const { return texts[answer_slot() + 4]; }
};

// The problem with first number a and second number b (the divisor of a division).
MulDivProblem mul_div_problem_of(float a, float b, Operation operation,
                                 const SignSentences& sentences);

// Draws a new problem: magnitude and sign of a, magnitude and sign of b, then the operation.
MulDivProblem make_mul_div_problem(drillkit::Random& random, const SignSentences& sentences);

}  // namespace timesign
