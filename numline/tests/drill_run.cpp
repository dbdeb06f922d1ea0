/*
 * Drives a numline lesson in process from scripted keys and lets a test read back the screen, the
 * events and the clock. The free functions replay the problem generator from a seed, so a test can
 * work out the expected problems and the keys to type before it builds a DrillRun. The constructor
 * seeds the machine with the same kind of value, and run() then drives the problem loop until it
 * ends or the keys run out. The readers look at whatever state the machine was left in.
 */
#include "drill_run.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "drillkit/key_notation.h"
#include "drillkit/number_text.h"
#include "drillkit/screen_text.h"
#include "drillkit/tutor_profile.h"

namespace numline_test {

using numline::AddSubProblem;

std::vector<AddSubProblem> predicted_problems(double seed, int count, int draws_between) {
  drillkit::Random random;
  random.seed(seed);
  std::vector<AddSubProblem> problems;
  for (int i = 0; i < count; ++i) {
    // The extra draws come before the second and later problems, so with a count of 1
    // draws_between has no effect.
    if (i > 0)
      for (int draw = 0; draw < draws_between; ++draw) random.next();
    problems.push_back(numline::make_add_sub_problem(random));
  }
  return problems;
}

double seed_where(const std::function<bool(const std::vector<AddSubProblem>&)>& wanted, int count,
                  int draws_between) {
  for (int seed = 1; seed < 100000; ++seed)
    if (wanted(predicted_problems(seed, count, draws_between))) return seed;
  throw std::logic_error("no seed gives the wanted problem");
}

std::string answer_of(const AddSubProblem& problem, int number) {
  return problem.text(numline::answer_slot(numline::operation_for(number)));
}

std::string wrong_answer_of(const AddSubProblem& problem, int number) {
  const int slot = numline::answer_slot(numline::operation_for(number));
  return drillkit::number_to_text(problem.number(slot) + 1);
}

namespace {

std::vector<std::string> script(std::string_view keys) {
  std::string error;
  auto parsed = drillkit::parse_keys(keys, &error);
  if (!parsed) throw std::invalid_argument(error);
  return *parsed;
}

}  // namespace

// Members are built in the order the header declares them, so platform, machine, record and drill
// exist before lesson is built from them. Keep lesson declared last.
DrillRun::DrillRun(int option, int problem_count, std::string_view keys, double seed)
    : machine(platform, script(keys), drillkit::EventLog::in_memory()),
      lesson(machine, record, drillkit::tutor_profile(drillkit::Tutor::numline), drill,
             std::filesystem::temp_directory_path() / "numline_drill_run_unused.dat") {
  record.first_name = "Ann";
  lesson.state.option = option;
  lesson.state.problem_count = problem_count;
  machine.random().seed(seed);
}

bool DrillRun::run() {
  try {
    drill.run_problem_loop(lesson);
    return true;
  } catch (const drillkit::ProgramEnd& end) {
    // Running out of keys is an expected stopping point for a test; another kind of program end is
    // thrown on, so it can't pass as a wait.
    if (end.kind != drillkit::EndKind::out_of_keys) throw;
    return false;
  }
}

std::string DrillRun::cells(int row, int column, int count) const {
  std::string text;
  for (int c = column; c < column + count && c <= drillkit::text_columns; ++c) {
    const int code = drillkit::read_cell(machine.screen(), row, c);
    text += code < 0 ? '?' : static_cast<char>(code);
  }
  return text;
}

bool DrillRun::holds(int row, int column, std::string_view text) const {
  return cells(row, column, static_cast<int>(text.size())) == text;
}

bool DrillRun::shows(int row, int column, std::string_view text) const {
  const int count = static_cast<int>(text.size()) + 1;
  // The extra blank makes "1" fail to match "12". When the text ends in the last column there is
  // no cell left for it, and cells() clips there too, so the text is compared alone.
  const std::string expected =
      column + count - 1 > drillkit::text_columns ? std::string(text) : std::string(text) + " ";
  return cells(row, column, count) == expected;
}

bool DrillRun::row_blank(int row) const {
  return cells(row, 1, drillkit::text_columns) == std::string(drillkit::text_columns, ' ');
}

std::vector<std::string> DrillRun::events() {
  std::vector<std::string> events;
  for (const std::string& line : machine.events().lines())
    events.push_back(line.substr(line.find(' ') + 1));
  return events;
}

double DrillRun::key_time(int n) {
  // The count goes down on key lines alone, since && skips n-- on the others; stod then reads the
  // number at the front of the line and stops at the space.
  for (const std::string& line : machine.events().lines())
    if (line.find(" key ") != std::string::npos && n-- == 0) return std::stod(line);
  throw std::out_of_range("fewer keys were read");
}

}  // namespace numline_test
