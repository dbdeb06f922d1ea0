#pragma once
// A lesson of one tutor run headless inside the test: keys in the command line's notation, a
// platform that keeps every screen it shows with the clock reading, the class file in a
// scratch folder of the test's own, and helpers that read rows, cells and events.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/default_handover.h"
#include "drillkit/headless_platform.h"
#include "drillkit/lesson.h"
#include "drillkit/machine.h"
#include "drillkit/screen.h"
#include "drillkit/tutor_profile.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit_testing {

inline constexpr double start_clock_s = 36000;

// The keys that `script` (in the key notation) stands for; a bad script fails the test.
std::vector<std::string> keys(std::string_view script);

// Keeps a copy of the screen, with the clock reading, each time the program shows it.
class RecordingPlatform : public drillkit::HeadlessPlatform {
 public:
  struct Shown {
    double clock_s;
    drillkit::Screen screen;
  };
  explicit RecordingPlatform(double start_s) : HeadlessPlatform(start_s) {}
  void present(const drillkit::Screen& screen) override;

  std::vector<Shown> shown;
};

// The characters of `length` cells from (row, column), '?' for a cell that shows no glyph;
// cells beyond column 40 are left out.
std::string cells(const drillkit::Screen& screen, int row, int column, int length);
// The whole row without its trailing blanks.
std::string trimmed_row(const drillkit::Screen& screen, int row);
// A row made of texts placed at their columns, blanks between: {{18, "- 3"}, {24, "-3"}}.
struct Placed {
  int column;
  std::string_view text;
};
std::string placed(std::initializer_list<Placed> texts);

// What every tutor's rig holds but the drill and the lesson.
class HeadlessLesson {
 public:
  HeadlessLesson(drillkit::Tutor tutor, std::string_view script, double clock_s);

  std::filesystem::path class_file() const { return scratch / "STUDENTS.DAT"; }
  const drillkit::Screen& screen() const { return machine.screen(); }
  int pixel(int x, int y) const { return screen().pixel(x, y); }
  // The row's 40 cells as UTF-8, and the row without its trailing blanks.
  std::string row(int r) const;
  std::string trimmed_row(int r) const { return drillkit_testing::trimmed_row(screen(), r); }
  std::string cells(int r, int column, int length) const {
    return drillkit_testing::cells(screen(), r, column, length);
  }
  bool row_blank(int r) const { return trimmed_row(r).empty(); }
  // The screen the student saw `after_s` seconds after the rig began: the last one shown by
  // then.
  const drillkit::Screen& seen_at(double after_s) const;
  // Seconds of the virtual clock since the rig began.
  double elapsed_s() { return machine.clock_s() - start_s_; }

  // The event lines without their clock readings, in order: all of them, or those that start
  // with `event` ("key", "beep", "key {esc}").
  std::vector<std::string> events();
  std::vector<std::string> events(std::string_view event);
  // Those of the kinds named only ({"key", "beep"}), without their clock readings.
  std::vector<std::string> events_of(std::initializer_list<std::string_view> kinds);
  // When those events came, in seconds after the rig began.
  std::vector<double> event_times(std::string_view event);
  int count_events(std::string_view event) { return static_cast<int>(event_times(event).size()); }
  // The line (a row, blanks around it or not) is one of the six praise lines of the record.
  bool is_praise(std::string_view line) const;

  // Runs `step`; false when the keys ran out while it waited for one. Every other ending of
  // the program passes on to the test.
  static bool until_keys_run_out(const std::function<void()>& step);

  ScratchFolder scratch;
  RecordingPlatform platform;
  drillkit::Machine machine;
  drillkit::HandOver record;

 private:
  double start_s_;
};

// A lesson of `DrillType` for `tutor`, with Ann Lee as the student.
template <class DrillType>
class LessonRig : public HeadlessLesson {
 public:
  explicit LessonRig(drillkit::Tutor tutor, std::string_view script = "",
                     double clock_s = start_clock_s)
      : HeadlessLesson(tutor, script, clock_s),
        lesson(machine, record, drillkit::tutor_profile(tutor), drill, class_file()) {}

  // The framework's loop of problems; false when the keys ran out.
  bool run_loop() {
    return until_keys_run_out([this] { drill.run_problem_loop(lesson); });
  }
  // The problem the drill holds as the loop runs it: its screen and the option's routine,
  // then (in run_one_problem) the continue prompt unless the routine ended the run with Esc.
  // False when the keys ran out.
  bool run_option() {
    return until_keys_run_out([this] {
      drill.show_problem(lesson);
      drill.run_option(lesson);
    });
  }
  bool run_one_problem() {
    return until_keys_run_out([this] {
      drill.show_problem(lesson);
      if (drill.run_option(lesson) == drillkit::Continuation::go_on) lesson.continue_prompt();
    });
  }

  DrillType drill;
  drillkit::Lesson lesson;
};

}  // namespace drillkit_testing
