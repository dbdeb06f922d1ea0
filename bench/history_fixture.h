#pragma once
// A class's answer history of the size a school year gives, made up but shaped like real
// lessons: every student, every day, a run of problems in one of the tutors.

#include <string>

#include "drillkit/answer_history.h"

namespace bench {

// `students` x `days` x `problems_per_day` problem lines, and a run line for every day. The
// students' last names are `last_name_prefix` and their number.
inline std::string class_history_text(int students, int days, int problems_per_day,
                                      const std::string& last_name_prefix = "Student") {
  static constexpr const char* tutors[] = {"numline", "timesign", "worth", "balance"};
  static constexpr drillkit::Diagnosis mistakes[] = {
      drillkit::Diagnosis::size, drillkit::Diagnosis::sign, drillkit::Diagnosis::multiplication,
      drillkit::Diagnosis::division};
  std::string text;
  unsigned seed = 12345;
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) & 0x7fff;
  };
  for (int day = 0; day < days; ++day) {
    const int month = 1 + day / 28 % 12, day_of_month = 1 + day % 28;
    char date[16];
    std::snprintf(date, sizeof date, "2026-%02d-%02d", month, day_of_month);
    for (int s = 0; s < students; ++s) {
      const int t = (day + s) % 4;
      drillkit::HistoryEntry entry;
      entry.last_name = last_name_prefix + std::to_string(s);
      entry.first_name = "Kim";
      entry.tutor = tutors[t];
      entry.option = 3;
      entry.level = 1;
      int right = 0;
      for (int p = 0; p < problems_per_day; ++p) {
        entry.id = drillkit::new_history_id();
        entry.local_time = drillkit::local_time_text({date, "+01:00"}, 36000 + 20 * p);
        entry.problem = std::to_string(next() % 10) + " X " + std::to_string(next() % 10) + " =";
        entry.right_answer = "12";
        entry.right = static_cast<int>(next() % 100) < 40 + day / 4;
        right += entry.right ? 1 : 0;
        entry.typed = {entry.right ? "12" : "-12"};
        entry.diagnosis = entry.right ? drillkit::Diagnosis::none : mistakes[t];
        entry.seconds = 2 + next() % 200 / 10.0;
        text += drillkit::history_line(entry) + "\n";
      }
      drillkit::HistoryEntry run = entry;
      run.kind = drillkit::EntryKind::run;
      run.id = drillkit::new_history_id();
      run.run_right = right;
      run.run_tries = problems_per_day;
      run.scored = true;
      text += drillkit::history_line(run) + "\n";
    }
  }
  return text;
}

}  // namespace bench
