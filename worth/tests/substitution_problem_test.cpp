#include "substitution_problem.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "worth_lesson.h"

namespace {

using worth::ProblemDraws;
using worth::SubstitutionProblem;

// Just below 1, the largest draw the stream gives.
constexpr float top_draw = 0.99999994f;

struct DrawCase {
  const char* name;
  ProblemDraws draws;
  int coefficient, value, constant;
  char letter;
};

// The letter draw gives the place n = floor(26 r) + 1; i, l, o and u move on a letter.
const DrawCase draw_cases[] = {
    {"smallest", {0, 0, 0, 0}, 2, 1, 1, 'a'},
    {"largest", {top_draw, top_draw, top_draw, top_draw}, 9, 9, 9, 'z'},
    {"draws_taken_in_order", {0.5f, 0.25f, 0.75f, 0.1f}, 6, 3, 7, 'c'},
    {"i_becomes_j", {0, 0, 0, 8.5f / 26}, 2, 1, 1, 'j'},
    {"j_stays", {0, 0, 0, 9.5f / 26}, 2, 1, 1, 'j'},
    {"l_becomes_m", {0, 0, 0, 11.5f / 26}, 2, 1, 1, 'm'},
    {"o_becomes_p", {0, 0, 0, 14.5f / 26}, 2, 1, 1, 'p'},
    {"u_becomes_v", {0, 0, 0, 20.5f / 26}, 2, 1, 1, 'v'},
    {"x", {0, 0, 0, 23.5f / 26}, 2, 1, 1, 'x'},
};

TEST(ProblemFromDraws, TakesEachDrawForItsPart) {
  for (const DrawCase& c : draw_cases) {
    SCOPED_TRACE(c.name);
    const SubstitutionProblem p = worth::problem_from_draws(c.draws);
    EXPECT_EQ(p.coefficient, c.coefficient);
    EXPECT_EQ(p.value, c.value);
    EXPECT_EQ(p.constant, c.constant);
    EXPECT_EQ(p.letter, c.letter);
    EXPECT_EQ(p.coefficient_text, std::to_string(c.coefficient));
    EXPECT_EQ(p.value_text, std::to_string(c.value));
    EXPECT_EQ(p.constant_text, std::to_string(c.constant));
  }
}

TEST(MakeSubstitutionProblem, DrawsCoefficientValueConstantLetterInThatOrder) {
  drillkit::Random random, twin;
  random.seed(36000);
  twin.seed(36000);
  for (int i = 0; i < 50; ++i) {
    ProblemDraws draws;
    draws.coefficient = twin.next();
    draws.value = twin.next();
    draws.constant = twin.next();
    draws.letter = twin.next();
    const SubstitutionProblem expected = worth::problem_from_draws(draws);
    const SubstitutionProblem made = worth::make_substitution_problem(random);
    ASSERT_EQ(worth::problem_statement(made), worth::problem_statement(expected));
  }
}

TEST(MakeSubstitutionProblem, StaysInRangeAndFavoursTheMovedOnLetters) {
  drillkit::Random random;
  random.seed(43210.5);
  constexpr int draws = 52000;
  std::map<char, int> letters;
  for (int i = 0; i < draws; ++i) {
    const SubstitutionProblem p = worth::make_substitution_problem(random);
    ASSERT_GE(p.coefficient, 2);
    ASSERT_LE(p.coefficient, 9);
    ASSERT_GE(p.value, 1);
    ASSERT_LE(p.value, 9);
    ASSERT_GE(p.constant, 1);
    ASSERT_LE(p.constant, 9);
    ASSERT_EQ(worth::expression_text(p).size(), 6u);
    ASSERT_EQ(worth::problem_statement(p).size(), 27u);
    ASSERT_EQ(worth::work_line(p).size(), 11u);
    ++letters[p.letter];
  }
  // 2000 expected for each plain letter, 4000 for j, m, p and v.
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    SCOPED_TRACE(std::string(1, letter));
    const std::string never = "ilou";
    const std::string twice = "jmpv";
    if (never.find(letter) != std::string::npos) {
      EXPECT_EQ(letters[letter], 0);
    } else if (twice.find(letter) != std::string::npos) {
      EXPECT_NEAR(letters[letter], 4000, 300);
    } else {
      EXPECT_NEAR(letters[letter], 2000, 200);
    }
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
