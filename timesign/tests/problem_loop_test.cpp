// The run of problems: how many are begun, and where an Esc ends the run.

#include <gtest/gtest.h>

#include <string>

#include "timesign_rig.h"

namespace timesign {
namespace {

using testing::TimesignRig;

std::string repeated(const std::string& keys, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += keys;
  return all;
}

// Keys that finish one problem of each option whatever the problem: a lone sign is never
// right, and the quiz then offers the replay, which "n" declines.
const char* const one_problem_keys[] = {"", "  ", "-{enter} -{enter} ", "-{enter}n "};

TEST(ProblemLoop, RunsTheProblemsAskedFor) {
  for (int option = 1; option <= 3; ++option) {
    SCOPED_TRACE(option);
    TimesignRig run(repeated(one_problem_keys[option], 10), option);
    run.lesson.state.problem_count = 10;
    run.drill.run_problem_loop(run.lesson);
    EXPECT_EQ(run.lesson.state.tries_count, 10);
    EXPECT_EQ(run.lesson.state.right_count, 0);
    EXPECT_TRUE(run.machine.take_unread_keys().empty());
  }
}

struct EscCase {
  const char* name;
  int option;
  const char* keys;  // ends with Esc, then keys that must stay unread
  int tries;
};

TEST(ProblemLoop, EscEndsTheRun) {
  const EscCase cases[] = {
      {"inside the demonstration", 1, "  {esc}  ", 2},
      {"between demonstrations", 1, "   {esc}  ", 2},
      {"inside guided practice", 2, "-{enter}{esc}-{enter}", 1},
      {"between quiz problems", 3, "-{enter}n -{enter}n{esc}-{enter}", 2},
      {"in the quiz's replay", 3, "-{enter}y{esc}  ", 1},
  };
  for (const EscCase& c : cases) {
    SCOPED_TRACE(c.name);
    TimesignRig run(c.keys, c.option);
    run.lesson.state.problem_count = 5;
    run.drill.run_problem_loop(run.lesson);
    EXPECT_EQ(run.lesson.state.tries_count, c.tries);
    EXPECT_EQ(run.machine.take_unread_keys().size(), 2u);
  }
}

// The loop draws each problem from the one random stream, which the counters share.
TEST(ProblemLoop, DrawsEachProblemFromTheStream) {
  TimesignRig run("    ", 1);
  run.lesson.state.problem_count = 2;
  drillkit::Random expected = run.machine.random();
  run.drill.run_problem_loop(run.lesson);
  make_mul_div_problem(expected, run.drill.sign_sentences());
  expected.next();  // the counter symbol
  const MulDivProblem second = make_mul_div_problem(expected, run.drill.sign_sentences());
  EXPECT_EQ(run.drill.problem().problem_text, second.problem_text);
  EXPECT_EQ(run.cells(13, 27, static_cast<int>(second.problem_text.size())), second.problem_text);
}

}  // namespace
}  // namespace timesign
