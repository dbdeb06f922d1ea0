#pragma once
// A numline run driven headless in process: the lesson of one option with scripted keys,
// and the problems the random stream will give it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "add_sub_problem.h"
#include "drillkit/default_handover.h"
#include "drillkit/headless_platform.h"
#include "drillkit/lesson.h"
#include "drillkit/machine.h"
#include "numline_drill.h"

namespace numline_test {

inline constexpr double start_clock = 36000;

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

class DrillRun {
 public:
  DrillRun(int option, int problem_count, std::string_view keys, double seed);

  // Runs the problem loop; false when the keys ran out while the drill waited for one.
  bool run();
  // The characters that cells `column`.. of `row` show ('?' for a cell that shows none).
  std::string cells(int row, int column, int count) const;
  // The cells from `column` show `text`.
  bool holds(int row, int column, std::string_view text) const;
  // The cells from `column` show `text` followed by a blank.
  bool shows(int row, int column, std::string_view text) const;
  // Row `row` shows nothing.
  bool row_blank(int row) const;
  int pixel(int x, int y) const { return machine.screen().pixel(x, y); }
  // The events as "<event> <argument>", and the clock reading of the n-th key (0-based).
  std::vector<std::string> events();
  double key_time(int n);

  drillkit::HeadlessPlatform platform{start_clock};
  drillkit::Machine machine;
  drillkit::HandOver record = drillkit::default_handover(drillkit::Tutor::numline);
  numline::NumlineDrill drill;
  drillkit::Lesson lesson;
};

}  // namespace numline_test
