#pragma once
// The figures of the class report, worked out from the answer history alone, apart from how
// the page shows them: the report's tests check these numbers against their fixtures.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "drillkit/answer_history.h"

namespace students {

// Which lines the report takes: a student's name ("First Last", or the last name alone,
// compared without regard to case) and the first and last day, YYYY-MM-DD, both included.
struct ReportFilter {
  std::optional<std::string> student;
  std::optional<std::string> from_date;
  std::optional<std::string> to_date;
};

// A tutor and level, as the class file keeps its results.
struct TutorLevel {
  std::string tutor;
  int level = 1;
  // Spelled out: the browser build's C++ library has no three-way comparison of strings.
  bool operator==(const TutorLevel&) const = default;
  bool operator<(const TutorLevel& other) const {
    return std::tie(tutor, level) < std::tie(other.tutor, other.level);
  }
};

// A tutor's runs with tries on one day: how many, and their percentages right added up in the
// order of the history.
struct DayResults {
  int runs = 0;
  double percent_sum = 0;
};
// A tutor's runs with tries, day by day.
struct ResultsOverTime {
  int runs = 0;
  std::map<std::string, DayResults> days;  // by date, YYYY-MM-DD
};

// The times of a tutor's finished problems.
struct ProblemTimes {
  std::int64_t count = 0;
  double median = 0;
  double longest = 0;
};

struct MissedProblem {
  std::string tutor;
  std::string problem;
  int misses = 0;
  int shown = 0;  // how often the problem was answered in all
};

struct StudentReport {
  std::string class_folder;  // empty for a class folder's own history
  std::string last_name;
  std::string first_name;
  // The status of the latest scored run of every tutor and level that has one, as the class
  // file's rule gives it (drillkit::score_status).
  std::map<TutorLevel, std::int16_t> latest_status;
  // Per tutor: its runs with tries.
  std::map<std::string, ResultsOverTime> results_over_time;
  // Per tutor: how often each kind of mistake was diagnosed.
  std::map<std::string, std::map<drillkit::Diagnosis, int>> mistakes;
  // Per tutor: the seconds of its finished problems.
  std::map<std::string, ProblemTimes> seconds_per_problem;
  int problems = 0;
  int right = 0;
  std::vector<MissedProblem> most_missed;  // most misses first, at most five
};

struct CommonMistake {
  drillkit::Diagnosis diagnosis = drillkit::Diagnosis::none;
  int count = 0;
  int wrong_answers = 0;  // the tutor's wrong answers in all
};

struct ClassReport {
  std::vector<StudentReport> students;   // by class folder, last name, then first name
  std::vector<TutorLevel> tutor_levels;  // every one that has a run, in the registry's order
  // Per tutor: the most common diagnosed mistake of the whole class.
  std::map<std::string, CommonMistake> most_common_mistake;
  std::int64_t damaged_lines = 0;
  std::int64_t lines_read = 0;
};

// Gathers the report from the history's entries as they are read, one at a time, keeping per
// student only what the report shows: its memory grows with the students (and the problems
// and days they have), not with the lines of the history.
class ClassReportMaker {
 public:
  explicit ClassReportMaker(ReportFilter filter);
  ~ClassReportMaker();
  ClassReportMaker(const ClassReportMaker&) = delete;
  ClassReportMaker& operator=(const ClassReportMaker&) = delete;

  void add(const drillkit::HistoryEntry& entry);
  // The report of the entries added, with what the reader counted.
  ClassReport finish(const drillkit::HistoryTally& tally);

 private:
  struct Gathering;
  std::unique_ptr<Gathering> gathering_;
};

// The report of a history in memory.
ClassReport make_class_report(const drillkit::HistoryReading& reading, const ReportFilter& filter);

}  // namespace students
