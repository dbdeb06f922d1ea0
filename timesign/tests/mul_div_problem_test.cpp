/*
 * Checks how a signed problem is built from its two numbers and an operation, and how random
 * problems are drawn. Chosen problems are compared with written-out texts, signs and columns;
 * drawn ones are compared with a second generator's prediction and with rules that hold for any
 * problem. Throughout, a is the first factor or the quotient and b the second factor or the
 * divisor, so a division shows b and the product a * b.
 */
#include "mul_div_problem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "drillkit/number_text.h"
#include "timesign_drill.h"

namespace timesign {
namespace {

// Reads the sentences from a real drill's list, so the tests also depend on the order in which the
// drill stores them.
SignSentences drill_sentences() {
  TimesignDrill drill;
  return load_sign_sentences(drill.built_in_list());
}

TEST(SignSentences, AreReadFromTheListRowByRow) {
  const SignSentences s = drill_sentences();
  EXPECT_EQ(s[1][1], "The product is positive.");
  EXPECT_EQ(s[1][2], "The product is negative.");
  EXPECT_EQ(s[2][1], "The quotient is positive.");
  EXPECT_EQ(s[2][2], "The quotient is negative.");
  EXPECT_EQ(s[3][1], "The signs are the same.");
  EXPECT_EQ(s[3][2], "The signs are different.");
  int filled = 0;
  for (const auto& row : s)
    for (const auto& text : row) filled += text.empty() ? 0 : 1;
  // Rows and columns are used from 1, so a count of six also shows that nothing landed in row 0 or
  // column 0.
  EXPECT_EQ(filled, 6);
}

struct ProblemCase {
  float a, b;
  Operation operation;
  const char* problem_text;
  int answer_column;
  int sign_index;
  const char* sign_sentence;
  const char* result_sentence;
};

TEST(MulDivProblem, TextsAndSignsOfChosenProblems) {
  // For 4 and -3 in a division the dividend is -12, and "-3)-12 = " has 9 characters, so the
  // answer goes in column 27 + 9 = 36. The quotient 4 is positive, hence sign index 1, and the
  // sentence compares the signs of -3 and -12.
  const ProblemCase cases[] = {
      {-3, 4, Operation::multiply, "-3 X 4 = ", 36, 2, "The signs are different.",
       "The product is negative."},
      {-3, 4, Operation::divide, "4)-12 = ", 35, 2, "The signs are different.",
       "The quotient is negative."},
      {4, -3, Operation::divide, "-3)-12 = ", 36, 1, "The signs are the same.",
       "The quotient is positive."},
      {1, 2, Operation::divide, "2)2 = ", 33, 1, "The signs are the same.",
       "The quotient is positive."},
      {-8, -9, Operation::multiply, "-8 X -9 = ", 37, 1, "The signs are the same.",
       "The product is positive."},
      {1, -9, Operation::multiply, "1 X -9 = ", 36, 2, "The signs are different.",
       "The product is negative."},
  };
  const SignSentences sentences = drill_sentences();
  for (const ProblemCase& c : cases) {
    SCOPED_TRACE(c.problem_text);
    const MulDivProblem p = mul_div_problem_of(c.a, c.b, c.operation, sentences);
    EXPECT_EQ(p.problem_text, c.problem_text);
    EXPECT_EQ(p.answer_column, c.answer_column);
    EXPECT_EQ(p.sign_index, c.sign_index);
    EXPECT_EQ(p.sign_sentence, c.sign_sentence);
    EXPECT_EQ(p.result_sentence, c.result_sentence);
  }
}

TEST(MulDivProblem, SlotsHoldTheNumbersAndTheirTexts) {
  const MulDivProblem p = mul_div_problem_of(4, -3, Operation::divide, drill_sentences());
  // Slots 1 to 4 hold a, b, product and quotient, slots 5 to 8 their magnitudes; 0, 9 and 10 stay
  // unused.
  const float numbers[] = {0, 4, -3, -12, 4, 4, 3, 12, 4, 0, 0};
  const char* texts[] = {"", "4", "-3", "-12", "4", "4", "3", "12", "4", "", ""};
  for (int k = 0; k <= 10; ++k) {
    EXPECT_EQ(p.numbers[k], numbers[k]) << "slot " << k;
    EXPECT_EQ(p.texts[k], texts[k]) << "slot " << k;
  }
}

// The five draws, in order: magnitude of a, its sign, magnitude of b, its sign, operation.
TEST(MulDivProblem, TakesFiveDrawsInOrder) {
  drillkit::Random random;
  random.seed(36000);
  const SignSentences sentences = drill_sentences();
  for (int i = 0; i < 200; ++i) {
    // The copy starts from the same state, so its next five values are those the problem will use.
    drillkit::Random copy = random;
    float r[5];
    for (float& value : r) value = copy.next();
    const MulDivProblem p = make_mul_div_problem(random, sentences);
    // A draw of 0.5 gives magnitude floor(4) + 1 = 5, or 6 for b, whose range starts at 2. As a
    // sign draw, 0.5 gives floor(1) = 1 and so a minus.
    const float a = (std::floor(8 * r[0]) + 1) * (std::floor(2 * r[1]) == 1 ? -1.0f : 1.0f);
    const float b = (std::floor(8 * r[2]) + 2) * (std::floor(2 * r[3]) == 1 ? -1.0f : 1.0f);
    ASSERT_EQ(p.numbers[slot::a], a);
    ASSERT_EQ(p.numbers[slot::b], b);
    ASSERT_EQ(p.operation, std::floor(2 * r[4]) == 1 ? Operation::divide : Operation::multiply);
    // The two generators agree on the following value only if the problem used as many draws as
    // the copy.
    ASSERT_EQ(random.next(), copy.next()) << "more or fewer than five draws";
  }
}

TEST(MulDivProblem, ManyDrawsStayInRangeAndCoverIt) {
  drillkit::Random random;
  random.seed(12345.5);
  const SignSentences sentences = drill_sentences();
  std::set<float> a_values, b_values;
  std::set<int> columns;
  std::set<Operation> operations;
  for (int i = 0; i < 20000; ++i) {
    const MulDivProblem p = make_mul_div_problem(random, sentences);
    const auto& n = p.numbers;
    const float a = n[slot::a], b = n[slot::b];
    ASSERT_TRUE(std::fabs(a) >= 1 && std::fabs(a) <= 8 && std::floor(a) == a) << a;
    ASSERT_TRUE(std::fabs(b) >= 2 && std::fabs(b) <= 9 && std::floor(b) == b) << b;
    ASSERT_EQ(n[slot::product], a * b);
    // The quotient slot holds a for a multiplication too, as a * b / b is a.
    ASSERT_EQ(n[slot::quotient], a);
    for (int k = slot::a; k <= slot::quotient; ++k) {
      // Each magnitude sits four slots after its signed number.
      ASSERT_EQ(n[k + 4], std::fabs(n[k]));
      ASSERT_EQ(p.texts[k], drillkit::bare_number_text(n[k]));
      ASSERT_EQ(p.texts[k + 4], drillkit::bare_number_text(n[k + 4]));
    }
    const float answer = p.operation == Operation::multiply ? a * b : a;
    ASSERT_EQ(p.sign_index, answer > 0 ? 1 : 2);
    ASSERT_EQ(p.answer_column, 27 + static_cast<int>(p.problem_text.size()));
    ASSERT_TRUE(p.problem_text.ends_with(" = ")) << p.problem_text;
    a_values.insert(a);
    b_values.insert(b);
    columns.insert(p.answer_column);
    operations.insert(p.operation);
  }
  EXPECT_EQ(a_values.size(), 16u);  // -8..-1 and 1..8
  EXPECT_EQ(b_values.size(), 16u);  // -9..-2 and 2..9: magnitude 1 only in the first slot
  // The shortest text, such as "2)2 = ", has 6 characters and gives 27 + 6 = 33; the longest, such
  // as "-8 X -9 = ", has 10 and gives 37.
  EXPECT_EQ(columns, (std::set<int>{33, 34, 35, 36, 37}));
  EXPECT_EQ(operations.size(), 2u);
}

}  // namespace
}  // namespace timesign
