// The drill in the framework's loop: problems drawn from the lesson's random stream, the
// routine of the chosen option, and the pause length carried from one problem to the next.
#include <gtest/gtest.h>

#include <functional>

#include "drillkit/random.h"
#include "worth_lesson.h"

namespace {

using worth::SubstitutionProblem;
using worth_test::cells;
using worth_test::trimmed_row;
using worth_test::WorthLesson;

// Given to the lesson and to the twin alike, so that the tests can work out the problems in
// advance.
constexpr double seed = 4242;

// The problems the lesson's stream gives after `seed`, with one draw for each praise between.
class TwinStream {
 public:
  // Both streams must start from the same seed and then make the same draws in the same order.
  TwinStream() { random_.seed(seed); }
  SubstitutionProblem next_problem() { return worth::make_substitution_problem(random_); }
  // Drops one number, as praising the student does; without it the twin would be out of step for
  // the problems that follow.
  void praise() { random_.next(); }

 private:
  drillkit::Random random_;
};

// Every digit changed, so that each one typed is wrong.
std::string wrong(const std::string& digits) {
  std::string typed = digits;
  // 9 wraps round to 0 and the other digits go up by one: 38 becomes 49. The length stays the
  // same, so there is still one key for each blank.
  for (char& d : typed) d = d == '9' ? '0' : static_cast<char>(d + 1);
  return typed;
}

// Keys and checks are functions because the problem comes from the random stream and is known only
// when the test runs.
struct OptionCase {
  int option;
  std::function<std::string(const SubstitutionProblem&)> keys;
  std::function<void(const WorthLesson&, const SubstitutionProblem&)> check;
};

// Each key string ends in a space, the key that takes the loop on once the option's routine is
// done.
const OptionCase option_cases[] = {
    {1, [](const SubstitutionProblem&) { return std::string(" "); },
     [](const WorthLesson& run, const SubstitutionProblem& p) {
       // The result is printed with a blank in front after the equals sign in column 24, so its
       // digits start in column 26.
       const int length = static_cast<int>(p.result_digits().size());
       EXPECT_EQ(cells(run.machine.screen(), 18, 26, length), p.result_digits());
     }},
    {2,
     [](const SubstitutionProblem& p) {
       // For 5x + 3 with x = 7 these are 7, 35, 38 and the space, one key for each digit because
       // no first try is wrong.
       return p.value_text() + p.product_digits() + p.result_digits() + " ";
     },
     [](const WorthLesson& run, const SubstitutionProblem&) {
       EXPECT_TRUE(run.is_praise(trimmed_row(run.machine.screen(), 21)));
       EXPECT_EQ(run.lesson.state.right_count, 0);
     }},
    {3,
     [](const SubstitutionProblem& p) {
       // Only the substitution is wrong; the right digits after it must not hide the first text.
       return wrong(p.value_text()) + p.product_digits() + p.result_digits() + " ";
     },
     [](const WorthLesson& run, const SubstitutionProblem&) {
       EXPECT_EQ(trimmed_row(run.machine.screen(), 21), "  You substituted the wrong number.");
     }},
    {4, [](const SubstitutionProblem& p) { return p.result_digits() + " "; },
     [](const WorthLesson& run, const SubstitutionProblem&) {
       EXPECT_TRUE(run.is_praise(trimmed_row(run.machine.screen(), 18)));
       EXPECT_EQ(run.lesson.state.right_count, 1);
     }},
};

TEST(WorthProblemLoop, RunsTheRoutineOfTheChosenOption) {
  for (const OptionCase& c : option_cases) {
    SCOPED_TRACE(c.option);
    // A new twin for each option starts the stream afresh and so gives the same first problem as
    // the lesson.
    const SubstitutionProblem problem = TwinStream().next_problem();
    WorthLesson run(c.keys(problem), c.option, seed);
    run.run_loop(1);
    // The statement's 27 characters are centred to start in column 8.
    EXPECT_EQ(cells(run.machine.screen(), 9, 8, 27), worth::problem_statement(problem));
    c.check(run, problem);
    // The demonstration counts as a try as well, though no answer is typed in it.
    EXPECT_EQ(run.lesson.state.tries_count, 1);
  }
}

TEST(WorthProblemLoop, ARightAnswerInTheAnswerTestShortensTheNextPauseOnly) {
  TwinStream twin;
  const SubstitutionProblem first = twin.next_problem();
  // Only the first answer is right, so one praise is drawn before the second problem and none
  // before the third.
  twin.praise();
  const SubstitutionProblem second = twin.next_problem();
  const SubstitutionProblem third = twin.next_problem();
  // Each answer is followed by the space that leads to the next problem.
  WorthLesson run(first.result_digits() + " " + wrong(second.result_digits()) + " " +
                      wrong(third.result_digits()) + " ",
                  4, seed);
  run.run_loop(3);

  EXPECT_EQ(run.lesson.state.tries_count, 3);
  EXPECT_EQ(run.lesson.state.right_count, 1);
  EXPECT_EQ(cells(run.machine.screen(), 9, 8, 27), worth::problem_statement(third));
  const std::vector<double> missed = run.event_times("tune");
  const std::vector<double> went_on = run.event_times("key {space}");
  // The right answer plays no tune, so missed[0] belongs to the second problem, while went_on[0]
  // is the space after the first.
  ASSERT_EQ(missed.size(), 2u);
  ASSERT_EQ(went_on.size(), 3u);
  // The first problem left a 1 s pause behind without using it; the second problem's miss uses it
  // up, and the third is back to 2 s.
  EXPECT_DOUBLE_EQ(went_on[1] - missed[0], 1) << "the pause after the first wrong answer";
  EXPECT_DOUBLE_EQ(went_on[2] - missed[1], 2) << "the pause after the second";
}

}  // namespace
