/*
 * Checks the equation's text form and the generator's results: the right side must equal
 * coefficient times solution plus constant, over 5000 equations from a fixed seed.
 */
#include "linear_equation.h"

#include <gtest/gtest.h>

#include "drillkit/random.h"

namespace {

using balance::LinearEquation;

TEST(LinearEquationText, ReadsAsTheEquation) {
  struct Case {
    LinearEquation equation;
    const char* text;
  };
  const Case cases[] = {
      {{{.coefficient = 5, .value = 7, .constant = 3, .letter = 'x'}}, "5x + 3 = 38"},
      {{{.coefficient = 2, .value = 1, .constant = 1, .letter = 'a'}}, "2a + 1 = 3"},
      {{{.coefficient = 9, .value = 9, .constant = 9, .letter = 'z'}}, "9z + 9 = 90"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.equation.text(), c.text);
}

TEST(MakeLinearEquation, GivesTenOrElevenCharactersAndATrueRightSide) {
  drillkit::Random random;
  random.seed(36000.25);
  for (int i = 0; i < 5000; ++i) {
    const LinearEquation e = balance::make_linear_equation(random);
    ASSERT_EQ(e.right_side(), e.coefficient * e.solution() + e.constant);
    // Only the right side changes the length: "2a + 1 = 3" has 10 characters, "5x + 3 = 38" has
    // 11. The box width and the text columns build on this.
    ASSERT_EQ(e.text().size(), e.right_side() < 10 ? 10u : 11u) << e.text();
  }
}

}  // namespace
