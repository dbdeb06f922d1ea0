// What the student may type as an answer, and how it is judged.
#include <gtest/gtest.h>

#include "numline_rig.h"

namespace {

using namespace numline;
using numline_test::DrillRun;
using numline_test::seed_where;

// The first problem of a run is a subtraction: its answer is a - b.
double seed_for_difference(float difference) {
  return seed_where([=](const auto& p) { return p[0].number(slot_difference) == difference; });
}

struct EntryCase {
  int option;
  float answer;
  const char* keys;
  const char* shown;  // what the entry shows after the prompt
  bool right;
};

void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << "option " << c.option << ", answer " << c.answer << ", keys " << c.keys;
}

class AnswerEntry : public testing::TestWithParam<EntryCase> {};

TEST_P(AnswerEntry, TakesAtMostTheAllowedLengthAndJudgesTheValue) {
  const EntryCase& c = GetParam();
  DrillRun run(c.option, 2, c.keys, seed_for_difference(c.answer));
  EXPECT_FALSE(run.run());
  // Option 2 asks for a subtraction's answer on row 17, option 3 on row 16.
  const int prompt_row = c.option == 2 ? 17 : 16;
  EXPECT_TRUE(run.shows(prompt_row, 2, std::string("Your answer: ") + c.shown));
  const bool corrected = run.cells(21, 2, 21) == "The correct answer is";
  const bool offered = run.cells(21, 2, 15) == "Shall I show yo";
  EXPECT_EQ(!corrected && !offered, c.right) << run.cells(21, 1, 40);
  if (c.option == 3) {
    EXPECT_EQ(run.lesson.state.right_count, c.right ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(ZeroAnswers, AnswerEntry,
                         testing::Values(EntryCase{2, 0, "0{enter}", "0", true},
                                         EntryCase{2, 0, "-0{enter}", "-0", true},
                                         EntryCase{2, 0, "+0{enter}", "+0", true},
                                         EntryCase{2, 0, "-{enter}", "-", true},
                                         EntryCase{3, 0, "0{enter}", "0", true},
                                         EntryCase{3, 0, "-0{enter}", "-0", true},
                                         EntryCase{3, 0, "+0{enter}", "+0", true},
                                         EntryCase{3, 0, "-{enter}", "-", true},
                                         EntryCase{3, 0, "1{enter}", "1", false}));

INSTANTIATE_TEST_SUITE_P(Lengths, AnswerEntry,
                         testing::Values(
                             // Option 2: one character more than the answer's text.
                             EntryCase{2, 7, "+7{enter}", "+7", true},
                             EntryCase{2, 7, "+07{enter}", "+0", false},
                             EntryCase{2, -12, "-012{enter}", "-012", true},
                             EntryCase{2, -12, "-0012{enter}", "-001", false},
                             // Option 3: three characters for every answer.
                             EntryCase{3, -18, "-189{enter}", "-18", true},
                             EntryCase{3, 7, "007{enter}", "007", true},
                             EntryCase{3, 7, "+007{enter}", "+00", false},
                             // Only signs and digits are taken.
                             EntryCase{3, 7, "a 7.{enter}", "7", true}));

}  // namespace
