/*
 * Checks how problems are drawn, filled and given an operation. The draw tests compare against a
 * second generator with the same seed or against the full set of allowed digits, while the slot
 * tests use texts written out by hand. Together they pin the draw order, the slot layout and the
 * alternation that the drill and its other tests build on.
 */
#include "add_sub_problem.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "drillkit/number_text.h"

namespace {

using namespace numline;

// Repeats the draw formula on a twin generator, so swapping magnitude and sign, or the two
// numbers, makes the values differ.
TEST(AddSubProblem, TakesMagnitudeThenSignOfEachNumberInOrder) {
  for (double seed : {1.0, 36000.0, 86399.5}) {
    drillkit::Random draws;
    draws.seed(seed);
    float expected[2];
    for (float& number : expected) {
      const float magnitude = std::floor(9 * draws.next()) + 1;
      number = std::floor(2 * draws.next()) == 1 ? -magnitude : magnitude;
    }
    drillkit::Random random;
    random.seed(seed);
    const AddSubProblem problem = make_add_sub_problem(random);
    EXPECT_EQ(problem.number(slot_first), expected[0]) << seed;
    EXPECT_EQ(problem.number(slot_second), expected[1]) << seed;
    // The next values agree only if the problem used up as many draws as the loop above, two for
    // each number.
    EXPECT_EQ(random.next(), draws.next()) << "four draws a problem, seed " << seed;
  }
}

TEST(AddSubProblem, DrawsEveryNonZeroDigitOfBothSignsAndWorksOutAllSlots) {
  drillkit::Random random;
  // A fixed seed keeps the run repeatable; 5000 problems give each of the 18 values about 278
  // chances in either position.
  random.seed(36000);
  std::set<float> firsts, seconds;
  for (int i = 0; i < 5000; ++i) {
    const AddSubProblem p = make_add_sub_problem(random);
    const float a = p.number(slot_first), b = p.number(slot_second);
    firsts.insert(a);
    seconds.insert(b);
    EXPECT_EQ(p.number(slot_sum), a + b);
    EXPECT_EQ(p.number(slot_difference), a - b);
    EXPECT_EQ(p.number(slot_negated_second), -b);
    for (int slot = slot_first; slot <= slot_negated_second; ++slot) {
      const std::string& text = p.text(slot);
      EXPECT_EQ(text, drillkit::bare_number_text(p.number(slot)));
      ASSERT_FALSE(text.empty());
      // Three characters suffice because results stay within -18 to 18.
      EXPECT_LE(text.size(), 3u);
      EXPECT_NE(text[0], ' ');
      EXPECT_NE(text[0], '+');
    }
  }
  const std::set<float> digits{-9, -8, -7, -6, -5, -4, -3, -2, -1, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Comparing whole sets catches a stray value such as 0 as well as a missing digit.
  EXPECT_EQ(firsts, digits);
  EXPECT_EQ(seconds, digits);
}

// Two inputs with the expected texts of the three derived slots.
struct SlotCase {
  float a, b;
  const char* sum;
  const char* difference;
  const char* negated_second;
};

class SlotTexts : public testing::TestWithParam<SlotCase> {};

TEST_P(SlotTexts, AreTheNumbersWithoutBlankOrPlus) {
  const SlotCase& c = GetParam();
  const AddSubProblem p = add_sub_problem_of(c.a, c.b);
  EXPECT_EQ(p.text(slot_first), drillkit::bare_number_text(c.a));
  EXPECT_EQ(p.text(slot_second), drillkit::bare_number_text(c.b));
  EXPECT_EQ(p.text(slot_sum), c.sum);
  EXPECT_EQ(p.text(slot_difference), c.difference);
  EXPECT_EQ(p.text(slot_negated_second), c.negated_second);
}

// Covers the extremes 18 and -18 and the zero results, whose text must be "0" without a sign: 9 +
// -9, -9 - -9 and 4 - 4.
INSTANTIATE_TEST_SUITE_P(
    Examples, SlotTexts,
    testing::Values(SlotCase{9, -9, "0", "18", "9"}, SlotCase{-9, 9, "0", "-18", "-9"},
                    SlotCase{-9, -9, "-18", "0", "9"}, SlotCase{4, 4, "8", "0", "-4"},
                    SlotCase{-6, 6, "0", "-12", "-6"}, SlotCase{2, -3, "-1", "5", "3"}));

TEST(AddSubProblem, AnswerOfAnOperationSitsTwoSlotsOnFromItsCode) {
  EXPECT_EQ(answer_slot(Operation::addition), slot_sum);
  EXPECT_EQ(answer_slot(Operation::subtraction), slot_difference);
}

// The later pair 9 and 10 shows that the parity rule holds beyond the first few problems.
TEST(OperationFor, StartsWithSubtractionAndAlternates) {
  const std::pair<int, Operation> cases[] = {{1, Operation::subtraction},
                                             {2, Operation::addition},
                                             {3, Operation::subtraction},
                                             {9, Operation::subtraction},
                                             {10, Operation::addition}};
  for (auto [number, operation] : cases) EXPECT_EQ(operation_for(number), operation) << number;
}

}  // namespace
