#pragma once
// One problem of the drill run headless in-process: a chosen problem, scripted keys, the
// screen and the events afterwards.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/default_handover.h"
#include "drillkit/event_log.h"
#include "drillkit/headless_platform.h"
#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"
#include "drillkit/machine.h"
#include "drillkit/screen_text.h"
#include "drillkit/tutor_profile.h"
#include "mul_div_problem.h"
#include "timesign_drill.h"

namespace timesign::testing {

inline std::vector<std::string> keys_of(std::string_view script) {
  std::string error;
  auto keys = drillkit::parse_keys(script, &error);
  if (!keys) throw std::invalid_argument(error);
  return *keys;
}

class DrillRun {
 public:
  explicit DrillRun(std::string_view keys, int option = 3)
      : machine(platform, keys_of(keys), drillkit::EventLog::in_memory()),
        lesson(machine, record, drillkit::tutor_profile(drillkit::Tutor::timesign), drill,
               std::filesystem::temp_directory_path() / "timesign-unused-STUDENTS.DAT") {
    record.first_name = "Ann";
    record.last_name = "Lee";
    drill.load_fixed_material(lesson);
    machine.random().seed(7);
    lesson.state.option = option;
  }

  void set_problem(float a, float b, Operation operation) {
    drill.set_problem(mul_div_problem_of(a, b, operation, drill.sign_sentences()));
  }

  // The problem screen and the option's routine, then the continue prompt that the loop
  // shows after it unless the option ended with Esc. Returns false when the keys ran out.
  bool run_one_problem() {
    try {
      drill.show_problem(lesson);
      drillkit::Continuation next = drillkit::Continuation::go_on;
      switch (lesson.state.option) {
        case 1:
          next = drill.run_demonstration(lesson);
          break;
        case 2:
          next = drill.run_guided(lesson);
          break;
        default:
          next = drill.run_quiz(lesson);
          break;
      }
      if (next == drillkit::Continuation::go_on) lesson.continue_prompt();
      return true;
    } catch (const drillkit::ProgramEnd& end) {
      if (end.kind != drillkit::EndKind::out_of_keys) throw;
      return false;
    }
  }

  std::string row(int r) const { return drillkit::screen_text_row(machine.screen(), r); }
  // What `length` cells from (r, column) show; U+FFFD for a cell that shows no character.
  std::string text_at(int r, int column, std::size_t length) const {
    std::string text;
    for (int c = column; c < column + static_cast<int>(length) && c <= 40; ++c) {
      const int code = drillkit::read_cell(machine.screen(), r, c);
      text += code < 0 ? "\uFFFD" : drillkit::cp437_to_utf8(static_cast<unsigned char>(code));
    }
    return text;
  }
  bool row_is_blank(int r) const { return row(r).find_first_not_of(' ') == std::string::npos; }
  // Whether row 21 holds one of the praise lines for Ann.
  bool shows_praise() const {
    std::string line = row(21);
    line.erase(line.find_last_not_of(' ') + 1);
    line.erase(0, line.find_first_not_of(' '));
    for (int i = 1; i <= 6; ++i) {
      const std::string word = record.praise_words[i];
      if (line == (i <= 5 ? word + ", Ann!" : word)) return true;
    }
    return false;
  }
  const std::vector<std::string>& events() { return machine.events().lines(); }

  drillkit::HeadlessPlatform platform{36000};
  drillkit::Machine machine;
  drillkit::HandOver record = drillkit::default_handover(drillkit::Tutor::timesign);
  TimesignDrill drill;
  drillkit::Lesson lesson;
};

}  // namespace timesign::testing
