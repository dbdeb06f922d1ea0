/*
 * Drives a worth lesson from scripted keys and gives tests ways to read what it did. The
 * constructor starts the lesson up, then fixes the random seed and the option. run and run_loop
 * carry on until the work is finished or the keys run out, and the screen and event readers are
 * meant for use afterwards.
 */
#include "worth_lesson.h"

#include <gtest/gtest.h>

#include "drillkit/platform.h"
#include "drillkit/screen_text.h"
#include "problem_screen.h"
#include "worth_options.h"

namespace worth_test {

namespace {

// A script that cannot be parsed is reported as a test failure and replaced by an empty one.
// EXPECT_TRUE is needed because the ASSERT macros work only in functions returning void.
std::vector<std::string> parsed_keys(std::string_view keys) {
  std::string error;
  auto parsed = drillkit::parse_keys(keys, &error);
  EXPECT_TRUE(parsed) << error;
  return parsed ? *parsed : std::vector<std::string>{};
}

// The fixed first name lets is_praise work out the exact praise lines.
drillkit::HandOver record_for_ann() {
  drillkit::HandOver record = drillkit::default_handover(drillkit::Tutor::worth);
  record.first_name = "Ann";
  record.last_name = "Lee";
  return record;
}

}  // namespace

std::string text_at(const drillkit::Screen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    const int code = drillkit::read_cell(screen, row, c);
    // A cell with a negative code becomes '?', so the text keeps its length and its columns stay
    // aligned.
    text += code < 0 ? '?' : static_cast<char>(code);
  }
  return text;
}

std::string trimmed_row(const drillkit::Screen& screen, int row) {
  std::string text = text_at(screen, row, 1, drillkit::text_columns);
  // On a blank row find_last_not_of returns npos, and adding 1 wraps to 0, so the whole text is
  // erased. Leading spaces stay, since tests compare them.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void expect_places(const drillkit::Screen& screen, const std::vector<Place>& places) {
  for (const Place& place : places) {
    const std::string expected = place.text;
    EXPECT_EQ(text_at(screen, place.row, place.column, static_cast<int>(expected.size())), expected)
        << "at row " << place.row << ", column " << place.column;
  }
}

WorthLesson::WorthLesson(std::string_view keys, int option, double seed)
    : machine(platform, parsed_keys(keys), drillkit::EventLog::in_memory()),
      record(record_for_ann()),
      lesson(machine, record, drillkit::tutor_profile(drillkit::Tutor::worth), drill,
             std::filesystem::temp_directory_path() / "worth_tests_STUDENTS.DAT") {
  lesson.start_up();
  // Seeding after start_up makes the later draws depend on `seed` alone, whatever start-up drew.
  // The option is set last for the same reason.
  machine.random().seed(seed);
  lesson.state.option = option;
}

void WorthLesson::run(const worth::SubstitutionProblem& problem) {
  worth::show_substitution_problem(lesson, problem);
  try {
    // An option outside 1 to 4 leaves the problem laid out and runs no routine.
    switch (lesson.state.option) {
      case 1:
        worth::worth_demonstrate(lesson, problem);
        break;
      case 2:
        worth::worth_guided(lesson, problem);
        break;
      case 3:
        worth::worth_step_test(lesson, problem, drill.diagnosis_texts());
        break;
      case 4:
        worth::worth_answer_test(lesson, problem);
        break;
    }
  } catch (const drillkit::ProgramEnd& end) {
    // The script ran out of keys: the test looks at where the routine stopped.
    if (end.kind != drillkit::EndKind::out_of_keys) throw;
  }
}

void WorthLesson::run_loop(int problem_count) {
  lesson.state.problem_count = problem_count;
  try {
    drill.run_problem_loop(lesson);
  } catch (const drillkit::ProgramEnd& end) {
    // Any other way of ending the program is unexpected here and goes on to fail the test.
    if (end.kind != drillkit::EndKind::out_of_keys) throw;
  }
}

// Relies on `shown` being in time order: the last picture not later than `clock_s` wins, also
// among equal times. The reference points into that list. If nothing was shown yet, the failure is
// recorded and the current screen stands in.
const drillkit::Screen& WorthLesson::seen_at(double clock_s) const {
  const drillkit::Screen* seen = nullptr;
  for (const auto& shown : platform.shown) {
    if (shown.clock_s <= clock_s) seen = &shown.screen;
  }
  EXPECT_NE(seen, nullptr) << "nothing was shown by " << clock_s;
  return seen ? *seen : machine.screen();
}

std::vector<std::string> WorthLesson::event_names() {
  std::vector<std::string> names;
  for (const std::string& line : machine.events().lines())
    names.push_back(line.substr(line.find(' ') + 1));
  return names;
}

int WorthLesson::count_events(std::string_view name) {
  return static_cast<int>(event_times(name).size());
}

std::vector<double> WorthLesson::event_times(std::string_view name) {
  std::vector<double> times;
  for (const std::string& line : machine.events().lines()) {
    const std::string event = line.substr(line.find(' ') + 1);
    // Matches by prefix, so "tune" also finds "tune mb L15 n45n15n15". stod reads the stamp at the
    // start of the line and stops at the space.
    if (event.starts_with(name)) times.push_back(std::stod(line));
  }
  return times;
}

bool WorthLesson::is_praise(const std::string& line) const {
  // Entries 1 to 5 are joined with the first name; the sixth stands alone.
  for (std::size_t i = 1; i <= 6; ++i) {
    const std::string praise =
        i <= 5 ? record.praise_words[i] + ", " + record.first_name + "!" : record.praise_words[i];
    // Centres the text: 10 characters start in column 16, after 15 spaces. A praise longer than 41
    // characters would make the unsigned `column - 1` wrap.
    const std::size_t column = 21 - praise.size() / 2;
    if (line == std::string(column - 1, ' ') + praise) return true;
  }
  return false;
}

// The numbers are stored both as values and as text, so a test that changes one afterwards must
// change the other too.
worth::SubstitutionProblem problem_of(int coefficient, char letter, int constant, int value) {
  worth::SubstitutionProblem problem;
  problem.coefficient = coefficient;
  problem.letter = letter;
  problem.constant = constant;
  problem.value = value;
  problem.coefficient_text = std::to_string(coefficient);
  problem.constant_text = std::to_string(constant);
  problem.value_text = std::to_string(value);
  return problem;
}

}  // namespace worth_test
