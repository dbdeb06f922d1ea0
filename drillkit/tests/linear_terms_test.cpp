#include "drillkit/linear_terms.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace drillkit {
namespace {

// Just below 1, the largest draw the stream gives.
constexpr float top_draw = 1.0f - 1.0f / 16777216.0f;

// A draw of draw_bits / 2^24.
float draw_of_bits(std::uint32_t draw_bits) {
  return static_cast<float>(draw_bits) / 16777216.0f;
}

struct DrawCase {
  const char* name;
  LinearDraws draws;
  int coefficient, value, constant;
  char letter;
};

// The letter draw gives the place n = floor(26 r) + 1; i, l, o and u move on a letter.
// The last four draws lie just below a part's upper end: 26 r rounds up to the whole number
// in single precision (in double the letter would stay q, s, w or y).
const DrawCase draw_cases[] = {
    {"smallest", {0, 0, 0, 0}, 2, 1, 1, 'a'},
    {"largest", {top_draw, top_draw, top_draw, top_draw}, 9, 9, 9, 'z'},
    {"each draw for its part", {0.4f, 0.7f, 0.25f, 0.9f}, 5, 7, 3, 'x'},
    {"i becomes j", {0, 0, 0, 8.5f / 26}, 2, 1, 1, 'j'},
    {"j stays", {0, 0, 0, 9.5f / 26}, 2, 1, 1, 'j'},
    {"l becomes m", {0, 0, 0, 11.5f / 26}, 2, 1, 1, 'm'},
    {"o becomes p", {0, 0, 0, 14.5f / 26}, 2, 1, 1, 'p'},
    {"u becomes v", {0, 0, 0, 20.5f / 26}, 2, 1, 1, 'v'},
    {"rounds up to r", {0, 0, 0, draw_of_bits(10969718)}, 2, 1, 1, 'r'},
    {"rounds up to t", {0, 0, 0, draw_of_bits(12260273)}, 2, 1, 1, 't'},
    {"rounds up to x", {0, 0, 0, draw_of_bits(14841383)}, 2, 1, 1, 'x'},
    {"rounds up to z", {0, 0, 0, draw_of_bits(16131938)}, 2, 1, 1, 'z'},
};

TEST(LinearTerms, TakeEachDrawForItsPart) {
  for (const DrawCase& c : draw_cases) {
    SCOPED_TRACE(c.name);
    const LinearTerms terms = linear_terms_from(c.draws);
    EXPECT_EQ(terms.coefficient, c.coefficient);
    EXPECT_EQ(terms.value, c.value);
    EXPECT_EQ(terms.constant, c.constant);
    EXPECT_EQ(terms.letter, c.letter);
  }
}

TEST(LinearTerms, LettersSkipILOAndUGivingTheirShareToTheNextLetter) {
  // One draw in the middle of each of the 26 equal parts of [0, 1) for the letter.
  std::map<char, int> count;
  for (int part = 0; part < 26; ++part) {
    const float r = (static_cast<float>(part) + 0.5f) / 26.0f;
    ++count[linear_terms_from({.letter = r}).letter];
  }
  std::map<char, int> expected;
  for (char c = 'a'; c <= 'z'; ++c) expected[c] = 1;
  for (char skipped : {'i', 'l', 'o', 'u'}) expected.erase(skipped);
  for (char doubled : {'j', 'm', 'p', 'v'}) expected[doubled] = 2;
  EXPECT_EQ(count, expected);
}

TEST(LinearTerms, AreDrawnCoefficientValueConstantLetterInThatOrder) {
  Random random, twin;
  random.seed(36000);
  twin.seed(36000);
  for (int i = 0; i < 50; ++i) {
    LinearDraws draws;
    draws.coefficient = twin.next();
    draws.value = twin.next();
    draws.constant = twin.next();
    draws.letter = twin.next();
    const LinearTerms expected = linear_terms_from(draws);
    const LinearTerms drawn = draw_linear_terms(random);
    ASSERT_EQ(drawn.coefficient, expected.coefficient);
    ASSERT_EQ(drawn.value, expected.value);
    ASSERT_EQ(drawn.constant, expected.constant);
    ASSERT_EQ(drawn.letter, expected.letter);
  }
}

TEST(LinearTerms, OverManyDrawsStayInRangeAndReachEveryValue) {
  Random random;
  random.seed(36000.25);
  std::array<int, 10> coefficients{}, values{}, constants{};
  std::map<char, int> letters;
  const int n = 52000;
  for (int i = 0; i < n; ++i) {
    const LinearTerms t = draw_linear_terms(random);
    ASSERT_GE(t.coefficient, 2);
    ASSERT_LE(t.coefficient, 9);
    ASSERT_GE(t.value, 1);
    ASSERT_LE(t.value, 9);
    ASSERT_GE(t.constant, 1);
    ASSERT_LE(t.constant, 9);
    ++coefficients[static_cast<std::size_t>(t.coefficient)];
    ++values[static_cast<std::size_t>(t.value)];
    ++constants[static_cast<std::size_t>(t.constant)];
    ++letters[t.letter];
  }
  for (int v = 2; v <= 9; ++v) EXPECT_GT(coefficients[static_cast<std::size_t>(v)], 0) << v;
  for (int v = 1; v <= 9; ++v) EXPECT_GT(values[static_cast<std::size_t>(v)], 0) << v;
  for (int v = 1; v <= 9; ++v) EXPECT_GT(constants[static_cast<std::size_t>(v)], 0) << v;
  // 22 letters: 18 with an expected 2000 each, j, m, p, v with 4000 (within 10 %).
  EXPECT_EQ(letters.size(), 22u);
  for (auto [letter, times] : letters) {
    const bool doubled = std::string("jmpv").find(letter) != std::string::npos;
    const double expected = doubled ? 2.0 * n / 26 : 1.0 * n / 26;
    EXPECT_NEAR(times, expected, expected / 10) << letter;
  }
}

}  // namespace
}  // namespace drillkit
