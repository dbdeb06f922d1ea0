#pragma once
// A numline run driven headless in process: the lesson of one option with scripted keys,
// and the problems the random stream will give it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "add_sub_problem.h"
#include "drillkit_testing/lesson_rig.h"
#include "numline_drill.h"

namespace numline_test {

// The problems a run seeded with `seed` meets, when `draws_between` random values are taken
// between two problems (one per praise).
std::vector<numline::AddSubProblem> predicted_problems(double seed, int count,
                                                       int draws_between = 0);
// The first seed from 1 on whose first `count` problems satisfy `wanted`.
double seed_where(const std::function<bool(const std::vector<numline::AddSubProblem>&)>& wanted,
                  int count = 1, int draws_between = 0);

// The answer's text of problem `number` (1-based), and a wrong answer of at most one
// character more.
std::string answer_of(const numline::AddSubProblem& problem, int number);
std::string wrong_answer_of(const numline::AddSubProblem& problem, int number);

// A numline lesson on the common rig: one option, the number of problems, and the stream
// seeded with `seed`.
class DrillRun : public drillkit_testing::LessonRig<numline::NumlineDrill> {
 public:
  DrillRun(int option, int problem_count, std::string_view keys, double seed)
      : LessonRig(drillkit::Tutor::numline, keys) {
    lesson.state.option = option;
    lesson.state.problem_count = problem_count;
    machine.random().seed(seed);
  }

  // Runs the problem loop; false when the keys ran out while the drill waited for one.
  bool run() { return run_loop(); }
  // The cells from `column` show `text`, and then a blank (unless the row ends there).
  bool holds(int row, int column, std::string_view text) const {
    return cells(row, column, static_cast<int>(text.size())) == text;
  }
  bool shows(int row, int column, std::string_view text) const {
    return holds(row, column, text) &&
           (column + static_cast<int>(text.size()) > drillkit::text_columns ||
            holds(row, column + static_cast<int>(text.size()), " "));
  }
  // Seconds after the start at which the n-th key (0-based) was read.
  double key_time(int n) { return event_times("key").at(static_cast<std::size_t>(n)); }
};

}  // namespace numline_test
