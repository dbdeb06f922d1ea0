#pragma once
// A headless balance lesson with scripted keys, and the screens the student saw: each time
// the program waits (a pause or a beep) the screen it shows is kept with the clock reading.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "balance_drill.h"
#include "drillkit/default_handover.h"
#include "drillkit/headless_platform.h"
#include "drillkit/lesson.h"
#include "drillkit/machine.h"
#include "linear_equation.h"
#include "work_box.h"

namespace balance_test {

inline constexpr double start_clock = 36000;

class WatchedPlatform : public drillkit::HeadlessPlatform {
 public:
  struct Sight {
    double clock_s;
    drillkit::Screen screen;
  };
  WatchedPlatform() : HeadlessPlatform(start_clock) {}
  void present(const drillkit::Screen& screen) override {
    sights.push_back({clock_s(), screen});
    HeadlessPlatform::present(screen);
  }
  std::vector<Sight> sights;
};

// 5x + 3 = 38, solution 7: the example the drill's texts are checked with.
inline const balance::LinearEquation example{
    .coefficient = 5, .solution = 7, .constant = 3, .letter = 'x'};

struct BalanceLesson {
  explicit BalanceLesson(int option, std::string_view keys = "");

  // Lays out `equation` and runs one option routine on it; returns normally also when the
  // script ran out of keys (the routine then stopped at a key read).
  void run(void (*option_routine)(drillkit::Lesson&, const balance::LinearEquation&,
                                  balance::WorkBox&),
           const balance::LinearEquation& equation = example);

  // Seconds of the virtual clock since the lesson began.
  double elapsed() { return machine.clock_s() - start_clock; }
  // The screen shown at `seconds` after the start (the last one presented by then).
  const drillkit::Screen& seen_at(double seconds) const;
  // The event lines of one kind, e.g. "tune" or "beep", without their clock readings.
  std::vector<std::string> events(std::string_view kind);
  // Clock readings, relative to the start, of the events of one kind.
  std::vector<double> event_times(std::string_view kind);
  bool ran_out_of_keys = false;

  WatchedPlatform platform;
  drillkit::Machine machine;
  drillkit::HandOver record;
  balance::BalanceDrill drill;
  drillkit::Lesson lesson;
  balance::WorkBox box;
};

// `length` cells from (row, column) as characters, '?' where a cell shows no glyph.
std::string cells(const drillkit::Screen& screen, int row, int column, int length);
// A whole row without its trailing blanks (rows outside the work box).
std::string row_text(const drillkit::Screen& screen, int row);
// The texts placed at their columns of one row, blanks between: {{18, "- 3"}, {24, "-3"}}.
struct Placed {
  int column;
  std::string_view text;
};
std::string placed(std::initializer_list<Placed> texts);
// The six lines praise_student can print for the fixture's student.
bool is_praise_line(const drillkit::HandOver& record, const std::string& row);

}  // namespace balance_test
