#include "linear_equation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "drillkit/random.h"

namespace {

using balance::LinearEquation;
using balance::make_linear_equation;

// Hands out the given draws in order.
balance::RandomDraw draws(std::vector<float> values) {
  return
      [values = std::move(values), next = std::size_t{0}]() mutable { return values.at(next++); };
}

TEST(MakeLinearEquation, TakesCoefficientSolutionConstantAndLetterInThatOrder) {
  LinearEquation e = make_linear_equation(draws({0.4f, 0.7f, 0.25f, 0.9f}));
  EXPECT_EQ(e.coefficient, 5);  // floor(8 · 0.4) + 2
  EXPECT_EQ(e.solution, 7);     // floor(9 · 0.7) + 1
  EXPECT_EQ(e.constant, 3);     // floor(9 · 0.25) + 1
  EXPECT_EQ(e.letter, 'x');     // floor(26 · 0.9) + 1 = 24
  EXPECT_EQ(e.text(), "5x + 3 = 38");
}

TEST(MakeLinearEquation, SmallestAndLargestEquations) {
  struct Case {
    std::vector<float> draws;
    const char* text;
    int right_side;
  };
  const float top = 1.0f - 1.0f / 16777216.0f;  // the largest draw below 1
  for (const Case& c :
       {Case{{0, 0, 0, 0}, "2a + 1 = 3", 3}, Case{{top, top, top, top}, "9z + 9 = 90", 90}}) {
    SCOPED_TRACE(c.text);
    LinearEquation e = make_linear_equation(draws(c.draws));
    EXPECT_EQ(e.text(), c.text);
    EXPECT_EQ(e.right_side(), c.right_side);
  }
}

TEST(MakeLinearEquation, LettersSkipILOAndUGivingTheirShareToTheNextLetter) {
  // One draw in the middle of each of the 26 equal parts of [0, 1) for the letter.
  std::map<char, int> count;
  for (int part = 0; part < 26; ++part) {
    float r = (static_cast<float>(part) + 0.5f) / 26.0f;
    ++count[make_linear_equation(draws({0, 0, 0, r})).letter];
  }
  std::map<char, int> expected;
  for (char c = 'a'; c <= 'z'; ++c) expected[c] = 1;
  for (char skipped : {'i', 'l', 'o', 'u'}) expected.erase(skipped);
  for (char doubled : {'j', 'm', 'p', 'v'}) expected[doubled] = 2;
  EXPECT_EQ(count, expected);
}

TEST(MakeLinearEquation, ScalesTheLetterDrawInSinglePrecision) {
  // Draws just below a part's upper end whose product 26 · r rounds up to the whole number
  // in single precision (in double it would stay in the part below: q, s, w, y).
  struct Case {
    std::uint32_t draw_bits;  // the draw is draw_bits / 2^24
    char letter;
  };
  for (const Case& c :
       {Case{10969718, 'r'}, Case{12260273, 't'}, Case{14841383, 'x'}, Case{16131938, 'z'}}) {
    float r = static_cast<float>(c.draw_bits) / 16777216.0f;
    SCOPED_TRACE(c.letter);
    EXPECT_EQ(make_linear_equation(draws({0, 0, 0, r})).letter, c.letter);
  }
}

TEST(MakeLinearEquation, OverManyDrawsStaysInRangeAndReachesEveryValue) {
  drillkit::Random random;
  random.seed(36000.25);
  std::array<int, 10> coefficients{}, solutions{}, constants{};
  std::map<char, int> letters;
  const int n = 52000;
  for (int i = 0; i < n; ++i) {
    LinearEquation e = make_linear_equation([&random] { return random.next(); });
    ASSERT_GE(e.coefficient, 2);
    ASSERT_LE(e.coefficient, 9);
    ASSERT_GE(e.solution, 1);
    ASSERT_LE(e.solution, 9);
    ASSERT_GE(e.constant, 1);
    ASSERT_LE(e.constant, 9);
    ++coefficients[e.coefficient];
    ++solutions[e.solution];
    ++constants[e.constant];
    ++letters[e.letter];
    ASSERT_EQ(e.right_side(), e.coefficient * e.solution + e.constant);
    ASSERT_EQ(e.text().size(), e.right_side() < 10 ? 10u : 11u) << e.text();
  }
  for (int v = 2; v <= 9; ++v) EXPECT_GT(coefficients[v], 0) << v;
  for (int v = 1; v <= 9; ++v) EXPECT_GT(solutions[v], 0) << v;
  for (int v = 1; v <= 9; ++v) EXPECT_GT(constants[v], 0) << v;
  // 22 letters: 18 with an expected 2000 each, j, m, p, v with 4000 (within 10 %).
  EXPECT_EQ(letters.size(), 22u);
  for (auto [letter, times] : letters) {
    bool doubled = letter == 'j' || letter == 'm' || letter == 'p' || letter == 'v';
    double expected = doubled ? 2.0 * n / 26 : 1.0 * n / 26;
    EXPECT_NEAR(times, expected, expected / 10) << letter;
  }
}

}  // namespace
