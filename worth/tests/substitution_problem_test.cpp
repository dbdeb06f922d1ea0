/*
 * Checks the three texts made from a problem, first for their lengths over many random draws and
 * then for their exact wording on two fixed problems.
 */
#include "substitution_problem.h"

#include <gtest/gtest.h>

#include <string>

#include "worth_lesson.h"

namespace {

using worth::SubstitutionProblem;

// The lengths hold only while all three numbers have one digit: "5x + 3" is 6 characters, and the
// statement adds 9 before it and 12 after it to reach 27. The fixed seed repeats the same 5000
// draws on every run.
TEST(MakeSubstitutionProblem, GivesTextsOfFixedLength) {
  drillkit::Random random;
  random.seed(43210.5);
  for (int i = 0; i < 5000; ++i) {
    const SubstitutionProblem p = worth::make_substitution_problem(random);
    ASSERT_EQ(worth::expression_text(p).size(), 6u);
    ASSERT_EQ(worth::problem_statement(p).size(), 27u);
    ASSERT_EQ(worth::work_line(p).size(), 11u);
  }
}

struct TextCase {
  int coefficient, constant, value;
  char letter;
  const char* expression;
  const char* statement;
  const char* work_line;
};

const TextCase text_cases[] = {
    {5, 3, 7, 'x', "5x + 3", "Evaluate 5x + 3 when x = 7.", "5x  +  3  ="},
    {2, 9, 1, 'j', "2j + 9", "Evaluate 2j + 9 when j = 1.", "2j  +  9  ="},
};

TEST(ProblemTexts, AreBuiltPieceByPiece) {
  for (const TextCase& c : text_cases) {
    const SubstitutionProblem p =
        worth_test::problem_of(c.coefficient, c.letter, c.constant, c.value);
    EXPECT_EQ(worth::expression_text(p), c.expression);
    EXPECT_EQ(worth::problem_statement(p), c.statement);
    EXPECT_EQ(worth::work_line(p), c.work_line);
  }
}

}  // namespace
