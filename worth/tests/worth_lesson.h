#pragma once
// A headless worth lesson for the tests: scripted keys, the events kept in memory, and the
// screen as the student saw it each time the program waited.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/default_handover.h"
#include "drillkit/headless_platform.h"
#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"
#include "drillkit/machine.h"
#include "drillkit/tutor_profile.h"
#include "substitution_problem.h"
#include "worth_drill.h"

namespace worth_test {

inline constexpr double start_clock_s = 36000;

// Keeps a copy of the screen, with the clock, each time the program shows it and waits.
class RecordingPlatform : public drillkit::HeadlessPlatform {
 public:
  struct Shown {
    double clock_s;
    drillkit::Screen screen;
  };
  RecordingPlatform() : HeadlessPlatform(start_clock_s) {}
  void present(const drillkit::Screen& screen) override {
    HeadlessPlatform::present(screen);
    shown.push_back({clock_s(), screen});
  }
  std::vector<Shown> shown;
};

// The characters of `length` cells from (row, column), '?' for a cell that shows no glyph.
std::string text_at(const drillkit::Screen& screen, int row, int column, int length);
// The whole row with its trailing blanks removed.
std::string trimmed_row(const drillkit::Screen& screen, int row);

// A text expected on the screen from (row, column).
struct Place {
  int row, column;
  const char* text;
};
void expect_places(const drillkit::Screen& screen, const std::vector<Place>& places);

class WorthLesson {
 public:
  // A lesson started up as the program starts it, then with its random stream seeded.
  WorthLesson(std::string_view keys, int option, double seed = 1);

  // Lays out `problem` and runs the option routine on it; the keys running out ends it.
  void run(const worth::SubstitutionProblem& problem);
  // The framework's loop of `problem_count` problems drawn by the drill.
  void run_loop(int problem_count);

  // The screen the student saw at the clock reading `clock_s` (the last one shown by then).
  const drillkit::Screen& seen_at(double clock_s) const;
  const drillkit::Screen& screen() { return machine.screen(); }
  // Event lines without their clock reading, in order.
  std::vector<std::string> event_names();
  int count_events(std::string_view name);
  // Clock readings of the events that start with `name`.
  std::vector<double> event_times(std::string_view name);
  // True when `line` (a whole screen row) is a praise line of the record, centred.
  bool is_praise(const std::string& line) const;

  RecordingPlatform platform;
  drillkit::Machine machine;
  drillkit::HandOver record;
  worth::WorthDrill drill;
  drillkit::Lesson lesson;
};

// Problems by their parts: coefficient, letter, constant, value.
worth::SubstitutionProblem problem_of(int coefficient, char letter, int constant, int value);

}  // namespace worth_test
