#pragma once
// The framework's tests run a lesson on the common rig with a drill whose run the test gives.

#include <cstdint>
#include <functional>
#include <vector>

#include "drillkit/lesson.h"
#include "drillkit_testing/lesson_rig.h"

namespace drillkit::testing {

// A drill whose run is given by the test: the figures it leaves, or a routine to run. Its
// list holds a blank title picture.
class TestDrill : public Drill {
 public:
  BuiltInList& built_in_list() override { return list; }
  void run_problem_loop(Lesson& lesson) override {
    ++runs;
    if (run) {
      run(lesson);
      return;
    }
    lesson.state.tries_count = tries;
    lesson.state.right_count = static_cast<float>(right);
  }
  BuiltInList list{{}, std::vector<std::int16_t>(1100, 0)};
  int tries = 1;
  int right = 0;
  int runs = 0;
  std::function<void(Lesson&)> run;
};

using LessonRig = drillkit_testing::LessonRig<TestDrill>;

}  // namespace drillkit::testing
