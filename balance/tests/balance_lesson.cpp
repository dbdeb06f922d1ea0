/*
 * Runs one option routine on a scripted lesson and gives the tests ways to look at the result. The
 * constructor puts together machine, student record and lesson; run lays out the equation and
 * calls the routine. After that, seen_at looks up recorded screens, events and event_times search
 * the log, and the free functions turn screen cells into strings to compare.
 */
#include "balance_lesson.h"

#include <algorithm>
#include <sstream>

#include "drillkit/key_notation.h"
#include "drillkit/screen_text.h"
#include "problem_screen.h"

namespace balance_test {

namespace {

drillkit::HandOver student_record() {
  drillkit::HandOver record = drillkit::default_handover(drillkit::Tutor::balance);
  record.first_name = "Ann";
  return record;
}

// The keys must be valid key notation: the parsed result is used without a look at the error text.
std::vector<std::string> script(std::string_view keys) {
  std::string error;
  return *drillkit::parse_keys(keys, &error);
}

}  // namespace

BalanceLesson::BalanceLesson(int option, std::string_view keys)
    : machine(platform, script(keys), drillkit::EventLog::in_memory()),
      record(student_record()),
      lesson(machine, record, drillkit::tutor_profile(drillkit::Tutor::balance), drill,
             std::filesystem::temp_directory_path() / "balance_tests_STUDENTS.DAT") {
  lesson.state.option = option;
}

// Laying out the equation first gives the box the width that the routine's rule needs. A
// ProgramEnd thrown at a key read is caught here, so the screen and the log can still be checked
// as they stood at that moment.
void BalanceLesson::run(void (*option_routine)(drillkit::Lesson&, const balance::LinearEquation&,
                                               balance::WorkBox&),
                        const balance::LinearEquation& equation) {
  balance::show_linear_equation(lesson, equation, box);
  try {
    option_routine(lesson, equation, box);
  } catch (const drillkit::ProgramEnd& end) {
    ran_out_of_keys = end.kind == drillkit::EndKind::out_of_keys;
  }
}

const drillkit::Screen& BalanceLesson::seen_at(double seconds) const {
  const drillkit::Screen* seen = &machine.screen();
  // The last matching sight wins, so of several at the same time the newest is returned; with none
  // that early, it is the current screen. The 1e-9 absorbs rounding in summed pauses.
  for (const auto& sight : platform.sights)
    if (sight.clock_s - start_clock <= seconds + 1e-9) seen = &sight.screen;
  return *seen;
}

std::vector<std::string> BalanceLesson::events(std::string_view kind) {
  std::vector<std::string> found;
  // A log line holds clock, event and perhaps an argument: "1.5 tune mb l35 n45n40" is returned as
  // "tune mb l35 n45n40", and an event without argument as its bare name.
  for (const std::string& line : machine.events().lines()) {
    std::istringstream fields(line);
    std::string clock, event;
    fields >> clock >> event;
    if (event != kind) continue;
    std::string argument;
    std::getline(fields >> std::ws, argument);
    found.push_back(argument.empty() ? event : event + " " + argument);
  }
  return found;
}

std::vector<double> BalanceLesson::event_times(std::string_view kind) {
  std::vector<double> times;
  for (const std::string& line : machine.events().lines()) {
    std::istringstream fields(line);
    double clock = 0;
    std::string event;
    fields >> clock >> event;
    if (event == kind) times.push_back(clock - start_clock);
  }
  return times;
}

std::string cells(const drillkit::Screen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    int code = drillkit::read_cell(screen, row, c);
    // A cell that cannot be read as a character shows as '?', so the text keeps its length and the
    // columns stay aligned.
    text += code < 0 ? '?' : static_cast<char>(code);
  }
  return text;
}

std::string row_text(const drillkit::Screen& screen, int row) {
  std::string text = cells(screen, row, 1, drillkit::text_columns);
  // On a blank row find_last_not_of gives npos, and npos + 1 is 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// Columns count from 1: {3, "Your answer:"} becomes two blanks and the text. Give the texts from
// left to right, because resize cuts off what already stands at or beyond the next column.
std::string placed(std::initializer_list<Placed> texts) {
  std::string row;
  for (const Placed& p : texts) {
    row.resize(static_cast<std::size_t>(p.column - 1), ' ');
    row += p.text;
  }
  return row;
}

bool is_praise_line(const drillkit::HandOver& record, const std::string& row) {
  // The min keeps substr in range on a blank row, where the search gives npos.
  std::string shown = row.substr(std::min(row.find_first_not_of(' '), row.size()));
  for (int i = 1; i <= 6; ++i) {
    std::string line = record.praise_words[i];
    if (i <= 5) line += ", " + record.first_name + "!";
    if (shown == line) return true;
  }
  return false;
}

}  // namespace balance_test
