/*
 * Lets a test run a whole lesson from a tutor, a key script and a start time. The script feeds the
 * machine, the lesson calls the drill for its problems, and the outcome can be read from the
 * screen, the record, the event log and the class file in the scratch folder. Drill and record
 * must be adjusted before lesson.run().
 */
#pragma once
// A lesson on the headless platform with a test drill, for the framework's tests.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "drillkit/default_handover.h"
#include "drillkit/headless_platform.h"
#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"
#include "drillkit/screen_text.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit::testing {

// A drill whose run is given by the test: the figures it leaves, or a routine to run.
class TestDrill : public Drill {
 public:
  BuiltInList& built_in_list() override { return list; }
  // The count goes up first, so a routine that ends the run by throwing is still counted.
  void run_problem_loop(Lesson& lesson) override {
    ++runs;
    if (run) {
      run(lesson);
      return;
    }
    lesson.state.tries_count = tries;
    lesson.state.right_count = static_cast<float>(right);
  }
  BuiltInList list;
  int tries = 1;
  int right = 0;
  int runs = 0;
  std::function<void(Lesson&)> run;
};

// A bad script fails the test but does not abort it: the rig then gets no keys.
inline std::vector<std::string> keys(std::string_view script) {
  std::string error;
  auto parsed = parse_keys(script, &error);
  EXPECT_TRUE(parsed.has_value()) << error;
  return parsed.value_or(std::vector<std::string>{});
}

struct LessonRig {
  explicit LessonRig(Tutor tutor, std::string_view script = "", double clock_s = 36000)
      : platform(clock_s),
        machine(platform, keys(script), EventLog::in_memory()),
        record(default_handover(tutor)),
        lesson(machine, record, tutor_profile(tutor), drill, scratch / "STUDENTS.DAT") {
    drill.list = BuiltInList({}, std::vector<std::int16_t>(1100, 0));
    record.first_name = "Ann";
    record.last_name = "Lee";
  }
  std::string row(int r) const { return screen_text_row(machine.screen(), r); }
  // The row's text without its trailing blanks.
  std::string trimmed_row(int r) const {
    // On a blank row find_last_not_of gives npos, which plus 1 wraps to 0, so the result is empty.
    std::string text = row(r);
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }
  const std::vector<std::string>& events() { return machine.events().lines(); }
  int count_events(std::string_view name) {
    int n = 0;
    for (const auto& line : events())
      if (line.find(" " + std::string(name)) != std::string::npos) ++n;
    return n;
  }

  // Members are built in this order; lesson is made from those above it and must stay last.
  drillkit_testing::ScratchFolder scratch;
  HeadlessPlatform platform;
  Machine machine;
  HandOver record;
  TestDrill drill;
  Lesson lesson;
};

}  // namespace drillkit::testing
