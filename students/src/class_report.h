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
#include <utility>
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

// The text without regard to case, as the report's filters compare a student's and a class's
// name: its ASCII letters in lower case.
std::string folded(std::string_view text);

// Whether the run of the tutor's option is a watched demonstration (worked examples), which
// the student answers nothing in: no result.
bool is_demonstration(const std::string& tutor, int option);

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
// A tutor's runs with tries, day by day: a list in the order of the dates (YYYY-MM-DD) rather
// than a tree, which takes half the room for a student's years of days.
struct ResultsOverTime {
  int runs = 0;
  std::vector<std::pair<std::string, DayResults>> days;
  // The date's results, added in their place when the date is new.
  DayResults& day(const std::string& date);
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

// A scored run's result.
struct ScoredResult {
  std::string time;  // the line's local time, which orders the runs
  int tries = 0;
  double right = 0;
  double percent() const { return tries > 0 ? 100.0 * right / tries : 0; }
  std::string date() const { return time.substr(0, 10); }
};

// A student's scored runs of one tutor and level: the latest two, for the status the class file
// keeps and for the way the results go.
struct LevelResults {
  int runs = 0;
  std::optional<ScoredResult> latest;
  std::optional<ScoredResult> before;  // the run before the latest
  // The status of the latest run, as the class file's rule gives it (drillkit::score_status).
  std::int16_t status() const;
};

struct StudentReport {
  std::string class_folder;  // empty for a class folder's own history
  std::string last_name;
  std::string first_name;
  // Every tutor and level with a scored run.
  std::map<TutorLevel, LevelResults> scored;
  // Per tutor: its runs with answers (a watched demonstration is none).
  std::map<std::string, ResultsOverTime> results_over_time;
  // Per tutor: how many runs of worked examples the student watched.
  std::map<std::string, int> demonstrations_watched;
  // Per tutor: how often each kind of mistake was diagnosed.
  std::map<std::string, std::map<drillkit::Diagnosis, int>> mistakes;
  // Per tutor: the seconds of its finished problems.
  std::map<std::string, ProblemTimes> seconds_per_problem;
  int problems = 0;
  int right = 0;
  std::vector<MissedProblem> most_missed;  // most misses first, at most five
};

// A student who needs help now in one tutor and level, and why.
struct HelpNote {
  enum class Why {
    fell,         // the latest result is below what passing needs, and lower than the one before
    stays_below,  // the latest two results are both below what passing needs
  };
  std::size_t student = 0;  // in ClassReport::students
  TutorLevel level;
  Why why = Why::fell;
  ScoredResult latest;
  ScoredResult before;
  // The student's most common mistake in the tutor (none when none was diagnosed).
  drillkit::Diagnosis mistake = drillkit::Diagnosis::none;
  int mistake_count = 0;
};

struct CommonMistake {
  drillkit::Diagnosis diagnosis = drillkit::Diagnosis::none;
  int count = 0;
  int wrong_answers = 0;  // the tutor's wrong answers in all
};

struct ClassReport {
  std::vector<StudentReport> students;   // by class folder, last name, then first name
  std::vector<TutorLevel> tutor_levels;  // every one with a scored run, in the registry's order
  std::vector<HelpNote> needs_help;      // in the students' order, then the tutors'
  std::string first_date;                // the days of the lines taken, YYYY-MM-DD; empty: none
  std::string last_date;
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
