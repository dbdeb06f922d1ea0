#pragma once
// A timesign lesson on the common rig: the sign sentences loaded, the stream seeded, one
// option chosen, and a problem of the test's choice.

#include <string_view>

#include "drillkit_testing/lesson_rig.h"
#include "mul_div_problem.h"
#include "timesign_drill.h"

namespace timesign::testing {

class TimesignRig : public drillkit_testing::LessonRig<TimesignDrill> {
 public:
  explicit TimesignRig(std::string_view keys, int option = 3)
      : LessonRig(drillkit::Tutor::timesign, keys) {
    drill.load_fixed_material(lesson);
    machine.random().seed(7);
    lesson.state.option = option;
  }

  void set_problem(float a, float b, Operation operation) {
    drill.set_problem(mul_div_problem_of(a, b, operation, drill.sign_sentences()));
  }
  // Row 21, where the praise goes, holds a praise line.
  bool shows_praise() const { return is_praise(row(21)); }
};

}  // namespace timesign::testing
