// The one problem loop: what it calls in which order, and how an Esc ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drillkit/lesson.h"
#include "drillkit_testing/lesson_rig.h"

namespace drillkit::testing {
namespace {

// Writes down each step the loop takes, with the problem number; its option routine ends
// the run at the problem `stop_in_option` (0: never).
class StepLog : public StepDrill {
 public:
  BuiltInList& built_in_list() override { return list_; }
  void make_problem(Lesson& lesson) override { note("make", lesson); }
  void show_problem(Lesson& lesson) override { note("show", lesson); }
  Continuation run_option(Lesson& lesson) override {
    note("option", lesson);
    return lesson.state.tries_count == stop_in_option ? Continuation::stop : Continuation::go_on;
  }
  std::vector<std::string> steps;
  int stop_in_option = 0;

 private:
  void note(const char* step, const Lesson& lesson) {
    steps.push_back(step + std::to_string(lesson.state.tries_count));
  }
  BuiltInList list_;
};

using StepRig = drillkit_testing::LessonRig<StepLog>;

TEST(StepDrill, RunsEachProblemAndEndsWhereTheStudentOrTheCountSays) {
  struct Case {
    const char* name;
    const char* keys;  // at the continue prompts; what is left stays unread
    int stop_in_option;
    std::vector<std::string> steps;
    int continue_prompts;
    std::size_t unread;
  };
  const Case cases[] = {
      {"all three problems",
       "   x",
       0,
       {"make1", "show1", "option1", "make2", "show2", "option2", "make3", "show3", "option3"},
       3,
       1},
      {"Esc at the loop's continue prompt",
       " {esc}x",
       0,
       {"make1", "show1", "option1", "make2", "show2", "option2"},
       2,
       1},
      {"Esc inside the option: no continue prompt after it",
       " x",
       2,
       {"make1", "show1", "option1", "make2", "show2", "option2"},
       1,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StepRig rig{Tutor::timesign, c.keys};
    rig.lesson.state.problem_count = 3;
    rig.drill.stop_in_option = c.stop_in_option;
    ASSERT_TRUE(rig.run_loop());
    EXPECT_EQ(rig.drill.steps, c.steps);
    EXPECT_EQ(rig.lesson.state.tries_count, c.steps.size() / 3);
    EXPECT_EQ(rig.count_events("key"), c.continue_prompts);
    EXPECT_EQ(rig.machine.take_unread_keys().size(), c.unread);
  }
}

// balance clears the screen from row 8 once the run ends, however it ends.
TEST(StepDrill, ClearsWhereTheProfileSaysWhenTheRunEnds) {
  for (int stop_in_option : {0, 1}) {
    SCOPED_TRACE(stop_in_option);
    StepRig rig{Tutor::balance, " "};
    rig.lesson.state.problem_count = 1;
    rig.drill.stop_in_option = stop_in_option;
    rig.machine.screen().print_at(9, 1, "left over");
    ASSERT_TRUE(rig.run_loop());
    EXPECT_TRUE(rig.row_blank(9));
  }
}

}  // namespace
}  // namespace drillkit::testing
