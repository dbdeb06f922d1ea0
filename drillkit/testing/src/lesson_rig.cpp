/*
 * Runs a lesson on scripted keys and answers questions about what it showed and logged. The
 * platform stores a copy of the screen with the clock reading at each present, and seen_at
 * searches those copies. The event helpers read the machine's log, cutting off the clock reading
 * or turning it into seconds since start_s_.
 */
#include "drillkit_testing/lesson_rig.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "drillkit/key_notation.h"
#include "drillkit/program_end.h"
#include "drillkit/screen_text.h"

namespace drillkit_testing {

std::vector<std::string> keys(std::string_view script) {
  std::string error;
  auto parsed = drillkit::parse_keys(script, &error);
  // A bad script marks the test as failed but does not stop it; the lesson then runs with no keys.
  EXPECT_TRUE(parsed.has_value()) << error;
  return parsed.value_or(std::vector<std::string>{});
}

void RecordingPlatform::present(const drillkit::Screen& screen) {
  HeadlessPlatform::present(screen);
  shown.push_back({clock_s(), screen});
}

std::string cells(const drillkit::Screen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length && c <= drillkit::text_columns; ++c) {
    const int code = drillkit::read_cell(screen, row, c);
    text += code < 0 ? '?' : static_cast<char>(code);
  }
  return text;
}

std::string trimmed_row(const drillkit::Screen& screen, int row) {
  std::string text = cells(screen, row, 1, drillkit::text_columns);
  // In a blank row the search finds nothing and returns npos; adding 1 wraps it to 0, so the whole
  // text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string placed(std::initializer_list<Placed> texts) {
  std::string row;
  for (const Placed& p : texts) {
    // Columns count from 1. For {18, "- 3"} and {24, "-3"} the row is filled to 17 cells, grows to
    // 20, is filled to 23 and ends at 25. resize would also cut, so texts must come in column
    // order without overlapping.
    row.resize(static_cast<std::size_t>(p.column - 1), ' ');
    row += p.text;
  }
  return row;
}

HeadlessLesson::HeadlessLesson(drillkit::Tutor tutor, std::string_view script, double clock_s)
    : platform(clock_s),
      machine(platform, keys(script), drillkit::EventLog::in_memory()),
      record(drillkit::default_handover(tutor)),
      start_s_(clock_s) {
  record.first_name = "Ann";
  record.last_name = "Lee";
}

std::string HeadlessLesson::row(int r) const {
  return drillkit::screen_text_row(screen(), r);
}

const drillkit::Screen& HeadlessLesson::seen_at(double after_s) const {
  const drillkit::Screen* seen = nullptr;
  // There is no early exit: the copies are in the order shown, so the last match is the latest
  // screen. The small margin absorbs rounding in the subtraction.
  for (const auto& shown : platform.shown)
    if (shown.clock_s - start_s_ <= after_s + 1e-9) seen = &shown.screen;
  EXPECT_NE(seen, nullptr) << "nothing was shown by " << after_s << " s";
  // The failed expectation above does not end the function, so the current screen stands in for a
  // missing one.
  return seen ? *seen : screen();
}

std::vector<std::string> HeadlessLesson::events_of(std::initializer_list<std::string_view> kinds) {
  std::vector<std::string> names;
  for (const std::string& line : event_lines_of(machine.events().lines(), kinds))
    names.push_back(line.substr(line.find(' ') + 1));
  return names;
}

std::vector<std::string> HeadlessLesson::events() {
  std::vector<std::string> names;
  for (const std::string& line : machine.events().lines())
    names.push_back(line.substr(line.find(' ') + 1));
  return names;
}

std::vector<std::string> HeadlessLesson::events(std::string_view event) {
  std::vector<std::string> found;
  for (const std::string& name : events())
    if (name.starts_with(event)) found.push_back(name);
  return found;
}

std::vector<double> HeadlessLesson::event_times(std::string_view event) {
  std::vector<double> times;
  for (const std::string& line : machine.events().lines()) {
    const std::string_view name = std::string_view(line).substr(line.find(' ') + 1);
    // stod stops at the blank after the number, so it can take the whole line: "36002.5 beep" with
    // a start of 36000 gives 2.5.
    if (name.starts_with(event)) times.push_back(std::stod(line) - start_s_);
  }
  return times;
}

bool HeadlessLesson::is_praise(std::string_view line) const {
  // For a blank line the search returns npos; min limits it to the line's size, which keeps
  // remove_prefix within range.
  const std::size_t first = std::min(line.find_first_not_of(' '), line.size());
  line.remove_prefix(first);
  line = line.substr(0, line.find_last_not_of(' ') + 1);
  for (std::size_t i = 1; i <= 6; ++i) {
    // Entries 1 to 5 are compared with the student's name added, as in ", Ann!", and entry 6 as it
    // stands.
    const std::string praise =
        i <= 5 ? record.praise_words[i] + ", " + record.first_name + "!" : record.praise_words[i];
    if (line == praise) return true;
  }
  return false;
}

bool HeadlessLesson::until_keys_run_out(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const drillkit::ProgramEnd& end) {
    if (end.kind != drillkit::EndKind::out_of_keys) throw;
    return false;
  }
}

}  // namespace drillkit_testing
