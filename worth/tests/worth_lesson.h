#pragma once
// A worth lesson on the common rig, started up as the program starts it, with its random
// stream seeded and one option chosen.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "drillkit/screen.h"
#include "drillkit_testing/lesson_rig.h"
#include "substitution_problem.h"
#include "worth_drill.h"

namespace worth_test {

using drillkit_testing::cells;
using drillkit_testing::start_clock_s;
using drillkit_testing::trimmed_row;

// A text expected on the screen from (row, column).
struct Place {
  int row, column;
  const char* text;
};
inline void expect_places(const drillkit::Screen& screen, const std::vector<Place>& places) {
  for (const Place& place : places) {
    const std::string expected = place.text;
    EXPECT_EQ(cells(screen, place.row, place.column, static_cast<int>(expected.size())), expected)
        << "at row " << place.row << ", column " << place.column;
  }
}

class WorthLesson : public drillkit_testing::LessonRig<worth::WorthDrill> {
 public:
  WorthLesson(std::string_view keys, int option, double seed = 1)
      : LessonRig(drillkit::Tutor::worth, keys) {
    lesson.start_up();
    machine.random().seed(seed);
    lesson.state.option = option;
  }

  // Lays out `problem` and runs the option's routine on it; the keys running out ends it.
  void run(const worth::SubstitutionProblem& problem) {
    drill.set_problem(problem);
    run_option();
  }
  // The framework's loop of `problem_count` problems drawn by the drill.
  void run_loop(int problem_count) {
    lesson.state.problem_count = problem_count;
    LessonRig::run_loop();
  }
};

// Problems by their parts: coefficient, letter, constant, value.
inline worth::SubstitutionProblem problem_of(int coefficient, char letter, int constant,
                                             int value) {
  return {{.coefficient = coefficient, .value = value, .constant = constant, .letter = letter}};
}

}  // namespace worth_test
