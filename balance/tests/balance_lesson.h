#pragma once
// A balance lesson on the common rig with one option chosen, and the example equation the
// drill's texts are checked with.

#include <string_view>

#include "balance_drill.h"
#include "drillkit_testing/lesson_rig.h"
#include "linear_equation.h"

namespace balance_test {

using drillkit_testing::cells;
using drillkit_testing::placed;
using drillkit_testing::trimmed_row;

// 5x + 3 = 38, solution 7.
inline const balance::LinearEquation example{
    {.coefficient = 5, .value = 7, .constant = 3, .letter = 'x'}};

class BalanceLesson : public drillkit_testing::LessonRig<balance::BalanceDrill> {
 public:
  explicit BalanceLesson(int option, std::string_view keys = "")
      : LessonRig(drillkit::Tutor::balance, keys) {
    lesson.state.option = option;
  }

  // Lays out `equation` and runs the option's routine on it; returns normally also when the
  // script ran out of keys (the routine then stopped at a key read).
  void run(const balance::LinearEquation& equation = example) {
    drill.set_problem(equation);
    ran_out_of_keys = !run_option();
  }
  bool ran_out_of_keys = false;
};

}  // namespace balance_test
