/*
 * Checks the drill as the lesson framework uses it: the built-in number list, the equations it
 * makes and the problem loop under each of the four options. The loop runs on scripted keys, and
 * the logged tunes then tell which prompts and demonstrations took place.
 */
#include "balance_drill.h"

#include <gtest/gtest.h>

#include "balance_lesson.h"
#include "drillkit/random.h"
#include "drillkit/tutor_profile.h"
#include "title_words.h"

namespace {

using namespace balance_test;

TEST(BalanceDrill, BuiltInListIsTheTitleWordsAlone) {
  balance::BalanceDrill drill;
  drillkit::BuiltInList& list = drill.built_in_list();
  ASSERT_EQ(list.size(), static_cast<std::size_t>(
                             drillkit::tutor_profile(drillkit::Tutor::balance).title.list_words));
  for (std::int16_t word : balance::title_words()) EXPECT_EQ(list.read_number(), word);
}

TEST(BalanceDrill, MakesItsEquationsFromTheLessonsRandomStream) {
  BalanceLesson run(1);
  run.machine.random().seed(41234.5);
  // A copy taken after seeding and before the first draw: it gives the same numbers as the
  // lesson's own stream, so the expected equations can be made without advancing that one.
  drillkit::Random same = run.machine.random();
  for (int problem = 1; problem <= 3; ++problem) {
    balance::LinearEquation expected = balance::make_linear_equation(same);
    run.drill.make_problem(run.lesson);
    run.drill.show_problem(run.lesson);
    EXPECT_EQ(trimmed_row(run.machine.screen(), 10), "  Solve this equation:  " + expected.text());
  }
}

// The framework's loop over two problems: each option routine takes its keys, and the
// continue prompt plays its tune after options 1 and 2 only.
TEST(BalanceDrill, RunsEachOptionThroughTheProblemLoop) {
  const std::string continue_tune = "tune mb L30 n35n40n45";
  struct Case {
    int option;
    const char* keys;  // 0 is never right: every answer is wrong
    std::size_t continue_tunes;
    std::size_t step_tunes;
  };
  // Each problem's keys end with the space that moves on. A demonstration plays two step tunes, so
  // option 1 gives 4 over two problems, and option 3 gives 4 after "y" but none after "n".
  for (const Case& c : {Case{1, "  ", 2, 4}, Case{2, "00 00 ", 2, 0}, Case{3, "0n 0n ", 0, 0},
                        Case{3, "0y 0y ", 0, 4}, Case{4, "0 0 ", 0, 0}}) {
    SCOPED_TRACE(c.keys);
    BalanceLesson run(c.option, c.keys);
    run.lesson.state.problem_count = 2;
    run.drill.run_problem_loop(run.lesson);
    // A leftover key would mean that a routine read fewer keys than its case lists.
    EXPECT_EQ(run.machine.take_unread_keys().size(), 0u);
    EXPECT_EQ(run.lesson.state.tries_count, 2);
    EXPECT_EQ(run.lesson.state.right_count, 0);
    std::vector<std::string> tunes = run.events("tune");
    EXPECT_EQ(std::count(tunes.begin(), tunes.end(), continue_tune), c.continue_tunes);
    EXPECT_EQ(tunes.size() - c.continue_tunes, c.step_tunes);
  }
}

}  // namespace
