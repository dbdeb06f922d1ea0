/*
 * Builds the class report from history entries given one at a time, so the whole history need not
 * be in memory. ClassReportMaker::add drops the entries outside the filter and sorts the others
 * into tallies per student and for the class; finish turns these into the report, orders the
 * tutors' levels and picks out who needs help. finish moves the tallies out, so it is called once,
 * after the last add. make_class_report runs the same two steps over a history already read.
 */
#include "class_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "drillkit/student_file.h"
#include "drillkit/tutor.h"
#include "time_tally.h"

namespace students {
namespace {

using drillkit::EntryKind;
using drillkit::HistoryEntry;

constexpr std::size_t most_missed_count = 5;

// Dates are compared as text, which puts them in order only when written year first, as in
// 2024-03-09. Both ends of the range are included. The student may be given as first and last name
// or as the last name alone, so a last name takes in everyone who bears it; a first name alone
// matches nobody by that name.
bool wanted(const HistoryEntry& entry, const ReportFilter& filter) {
  const std::string date = entry.local_time.substr(0, 10);
  if (filter.from_date && date < *filter.from_date) return false;
  if (filter.to_date && date > *filter.to_date) return false;
  if (!filter.student) return true;
  const std::string name = folded(*filter.student);
  return name == folded(entry.first_name + " " + entry.last_name) ||
         name == folded(entry.last_name);
}

// Tutors in the order of the launcher's list; a name the registry does not know goes last.
std::size_t tutor_rank(const std::string& tutor) {
  for (std::size_t i = 0; i < drillkit::tutor_registry.size(); ++i)
    if (drillkit::tutor_registry[i].name == tutor) return i;
  // One past the last index, so it ranks behind every known tutor; finish then orders the unknown
  // ones by name.
  return drillkit::tutor_registry.size();
}

// How often a student met one problem and missed it.
struct ProblemTally {
  std::uint32_t id = 0;  // the problem's, in ProblemNames
  int misses = 0;
  int shown = 0;
};

using ProblemName = std::pair<std::string, std::string>;  // the tutor and the problem's text

// Each problem's name once for the whole class, so that a student's tally of the problems they
// met holds numbers rather than copies of the texts: the memory grows with the distinct
// problems of the class and the students, not with a student's problems times their texts.
class ProblemNames {
 public:
  std::uint32_t id(const std::string& tutor, const std::string& problem) {
    // The size before the insertion is the new problem's id and also the index that push_back
    // gives it below, which keeps ids_ and names_ in step.
    const auto [at, added] =
        ids_.try_emplace({tutor, problem}, static_cast<std::uint32_t>(names_.size()));
    if (added) names_.push_back(&at->first);
    return at->second;
  }
  const ProblemName& name(std::uint32_t id) const { return *names_[id]; }

 private:
  std::map<ProblemName, std::uint32_t> ids_;
  // Points at the keys inside ids_. A std::map leaves its nodes in place as it grows, so these
  // stay good as long as nothing is erased; a copy of this object would still point into the first
  // one's map.
  std::vector<const ProblemName*> names_;  // by id
};

// What is gathered per student before it is sorted into the report.
struct Gathered {
  StudentReport report;
  // In the order of the problems' ids: twelve bytes a problem the student met.
  std::vector<ProblemTally> problems;
  std::map<std::string, TimeTally> seconds;  // per tutor

  ProblemTally& problem(std::uint32_t id) {
    // The vector stays sorted by id, which the binary search relies on: with ids 0, 2 and 5, a new
    // 3 goes in before the 5. The reference returned holds only until the next insertion.
    const auto at = std::lower_bound(
        problems.begin(), problems.end(), id,
        [](const ProblemTally& tally, std::uint32_t wanted) { return tally.id < wanted; });
    if (at != problems.end() && at->id == id) return *at;
    return *problems.insert(at, ProblemTally{id, 0, 0});
  }
};

// Keeps the two latest runs by time in whatever order they arrive. Runs of day 1, day 3 and day 2
// end with day 3 as latest and day 2 as before: day 3 pushes day 1 down, then day 2 replaces day
// 1. Of two runs at the same time, the one read later counts as the later.
void add_scored(LevelResults& results, const HistoryEntry& run) {
  const ScoredResult result{run.local_time, run.run_tries, run.run_right};
  ++results.runs;
  if (!results.latest || results.latest->time <= result.time) {
    results.before = std::move(results.latest);
    results.latest = result;
  } else if (!results.before || results.before->time <= result.time) {
    results.before = result;
  }
}

void add_run(Gathered& student, const HistoryEntry& run) {
  // Demonstrations are only counted; they return here so that they never reach the student's
  // results.
  if (is_demonstration(run.tutor, run.option)) {
    ++student.report.demonstrations_watched[run.tutor];
    return;
  }
  // A run without tries has no percentage, and the division below would be by zero.
  if (run.run_tries <= 0) return;
  ResultsOverTime& results = student.report.results_over_time[run.tutor];
  ++results.runs;
  DayResults& day = results.day(run.local_time.substr(0, 10));
  ++day.runs;
  // Percentages are summed run by run, so a short run weighs as much as a long one: 5 of 10 and 4
  // of 4 give 150 over two runs, a mean of 75, not 9 of 14.
  day.percent_sum += 100.0 * run.run_right / run.run_tries;
  if (run.scored) add_scored(student.report.scored[{run.tutor, run.level}], run);
}

bool below_passing(const ScoredResult& result) {
  return !drillkit::enough_right_to_pass(result.tries, result.right);
}

// Whether the student needs help now in the tutor and level, and why.
std::optional<HelpNote> help_note(const StudentReport& student, const TutorLevel& level,
                                  const LevelResults& results) {
  // Takes two scored runs, the latest of them below passing; a single bad run gives no note.
  if (!results.latest || !results.before || !below_passing(*results.latest)) return std::nullopt;
  HelpNote note;
  note.level = level;
  note.latest = *results.latest;
  note.before = *results.before;
  // A drop is tested first, so a student who fell from one failing result to a lower one is noted
  // as fell. An equal or better result that still fails, after one that failed too, is
  // stays_below.
  if (note.latest.percent() < note.before.percent())
    note.why = HelpNote::Why::fell;
  else if (below_passing(note.before))
    note.why = HelpNote::Why::stays_below;
  else
    return std::nullopt;
  // Mistakes are kept per tutor, not per level, so the one named may come from another level. Of
  // equal counts the first in the order of Diagnosis stays, as only a higher count replaces it.
  if (const auto found = student.mistakes.find(level.tutor); found != student.mistakes.end())
    for (const auto& [diagnosis, count] : found->second)
      if (count > note.mistake_count) {
        note.mistake = diagnosis;
        note.mistake_count = count;
      }
  return note;
}

using ClassMistakes = std::map<std::string, std::map<drillkit::Diagnosis, int>>;

void add_problem(Gathered& student, const HistoryEntry& problem, ProblemNames& names,
                 ClassMistakes& class_mistakes, std::map<std::string, int>& class_wrong) {
  StudentReport& report = student.report;
  ++report.problems;
  if (problem.right) ++report.right;
  // Only finished problems give a time, so the number of times can be smaller than the number of
  // problems.
  if (problem.finished) student.seconds[problem.tutor].add(problem.seconds);
  ProblemTally& tally = student.problem(names.id(problem.tutor, problem.problem));
  ++tally.shown;
  if (problem.right) return;
  ++tally.misses;
  // Counted before the diagnosis is looked at: a wrong answer without a diagnosis is in this total
  // but in none of the mistake counts, which may therefore add up to less.
  ++class_wrong[problem.tutor];
  if (problem.diagnosis == drillkit::Diagnosis::none) return;
  ++report.mistakes[problem.tutor][problem.diagnosis];
  ++class_mistakes[problem.tutor][problem.diagnosis];
}

// Empties the student's gathered report by moving it, so it can be used once per student.
StudentReport finished_report(Gathered& student, const ProblemNames& names) {
  StudentReport report = std::move(student.report);
  for (auto& [tutor, times] : student.seconds)
    report.seconds_per_problem[tutor] = {times.count(), times.median(), times.longest()};
  // Holds pointers to the names while sorting; the texts are copied only for the few problems that
  // are kept.
  std::vector<std::pair<const ProblemName*, ProblemTally>> missed;
  for (const ProblemTally& tally : student.problems)
    if (tally.misses > 0) missed.emplace_back(&names.name(tally.id), tally);
  // Most misses first; of as many misses, by the tutor and then the problem's text.
  std::sort(missed.begin(), missed.end(), [](const auto& a, const auto& b) {
    if (a.second.misses != b.second.misses) return a.second.misses > b.second.misses;
    return *a.first < *b.first;
  });
  if (missed.size() > most_missed_count) missed.resize(most_missed_count);
  for (const auto& [name, tally] : missed)
    report.most_missed.push_back({name->first, name->second, tally.misses, tally.shown});
  return report;
}

}  // namespace

std::string folded(std::string_view text) {
  std::string lower(text);
  // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  // It works byte by byte, so letters that take several bytes in UTF-8 are not folded as letters.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool is_demonstration(const std::string& tutor, int option) {
  for (const drillkit::TutorIdentity& identity : drillkit::tutor_registry)
    if (identity.name == tutor) return option == identity.demonstration_option;
  return option == 1;  // a tutor of a later version: its first option, as all these have it
}

DayResults& ResultsOverTime::day(const std::string& date) {
  // A history is mostly in the order of time, so that a new date goes at the end.
  const auto at = std::lower_bound(days.begin(), days.end(), date,
                                   [](const std::pair<std::string, DayResults>& day,
                                      const std::string& wanted) { return day.first < wanted; });
  if (at != days.end() && at->first == date) return at->second;
  // The reference goes into the vector, so a later call with a new date may leave it dangling;
  // add_run is done with it before that.
  return days.insert(at, {date, DayResults{}})->second;
}

// The latest scored run alone decides; an earlier better one does not count.
std::int16_t LevelResults::status() const {
  if (!latest) return drillkit::status_not_tried;
  return drillkit::score_status(latest->tries, latest->right);
}

struct ClassReportMaker::Gathering {
  ReportFilter filter;
  std::string first_date, last_date;
  // Keyed by class folder, last name and first name, which keeps namesakes of two classes apart
  // and also sets the order of the students in the report.
  std::map<std::tuple<std::string, std::string, std::string>, Gathered> by_student;
  ClassMistakes class_mistakes;
  std::map<std::string, int> class_wrong;
  // Each tutor and level once, in the order met until finish sorts them.
  std::vector<TutorLevel> levels;
  ProblemNames problem_names;
};

ClassReportMaker::ClassReportMaker(ReportFilter filter)
    : gathering_(
          std::make_unique<Gathering>(Gathering{std::move(filter), {}, {}, {}, {}, {}, {}, {}})) {}

// Defined here because the unique_ptr needs the complete Gathering to destroy it, and that type is
// complete only in this file.
ClassReportMaker::~ClassReportMaker() = default;

void ClassReportMaker::add(const HistoryEntry& entry) {
  Gathering& g = *gathering_;
  if (!wanted(entry, g.filter)) return;
  const std::string date = entry.local_time.substr(0, 10);
  // The empty case needs its own test, since no date sorts before empty text; last_date needs
  // none, as every date sorts after it. Both span only the entries that passed the filter.
  if (g.first_date.empty() || date < g.first_date) g.first_date = date;
  if (date > g.last_date) g.last_date = date;
  Gathered& student = g.by_student[{entry.class_folder, entry.last_name, entry.first_name}];
  student.report.class_folder = entry.class_folder;
  student.report.last_name = entry.last_name;
  student.report.first_name = entry.first_name;
  if (entry.kind == EntryKind::run) {
    add_run(student, entry);
    const TutorLevel key{entry.tutor, entry.level};
    // A level enters the report only through a scored run that is not a demonstration.
    if (entry.scored && !is_demonstration(entry.tutor, entry.option) &&
        std::find(g.levels.begin(), g.levels.end(), key) == g.levels.end())
      g.levels.push_back(key);
  } else {
    add_problem(student, entry, g.problem_names, g.class_mistakes, g.class_wrong);
  }
}

ClassReport ClassReportMaker::finish(const drillkit::HistoryTally& tally) {
  Gathering& g = *gathering_;
  ClassReport report;
  report.damaged_lines = tally.damaged_lines;
  // Taken from the reader's tally, so it includes entries that the filter left out.
  report.lines_read = tally.entries + tally.damaged_lines;
  for (auto& [name, student] : g.by_student)
    report.students.push_back(finished_report(student, g.problem_names));
  std::sort(g.levels.begin(), g.levels.end(), [](const TutorLevel& a, const TutorLevel& b) {
    return std::tuple(tutor_rank(a.tutor), a.tutor, a.level) <
           std::tuple(tutor_rank(b.tutor), b.tutor, b.level);
  });
  report.tutor_levels = std::move(g.levels);
  report.first_date = g.first_date;
  report.last_date = g.last_date;
  for (std::size_t i = 0; i < report.students.size(); ++i)
    for (const TutorLevel& level : report.tutor_levels) {
      const StudentReport& student = report.students[i];
      const auto results = student.scored.find(level);
      // The levels are those of the whole class, so a student may have no result in some of them.
      if (results == student.scored.end()) continue;
      if (auto note = help_note(student, level, results->second)) {
        // An index into report.students, so the students must keep their order from here on.
        note->student = i;
        report.needs_help.push_back(std::move(*note));
      }
    }
  for (const auto& [tutor, counts] : g.class_mistakes) {
    CommonMistake& common = report.most_common_mistake[tutor];
    // Set before the loop, which replaces the whole struct and carries this number over each time.
    // Counts of 3, 5 and 5 leave the second diagnosis, as a tie does not replace it.
    common.wrong_answers = g.class_wrong[tutor];
    for (const auto& [diagnosis, count] : counts)
      if (count > common.count) common = {diagnosis, count, common.wrong_answers};
  }
  return report;
}

ClassReport make_class_report(const drillkit::HistoryReading& reading, const ReportFilter& filter) {
  ClassReportMaker maker(filter);
  for (const HistoryEntry& entry : reading.entries) maker.add(entry);
  return maker.finish({static_cast<std::int64_t>(reading.entries.size()), reading.damaged_lines});
}

}  // namespace students
