// The class report's figures from a small fixture history, checked against what the fixture
// holds, and the page that `students --report` writes from it.

#include "class_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "drillkit/answer_history.h"
#include "drillkit/student_file.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/memory_ceiling.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"
#include "report_html.h"
#include "report_words.h"
#include "time_tally.h"

namespace {

using drillkit::Diagnosis;
using drillkit::EntryKind;
using drillkit::HistoryEntry;
using students::make_class_report;

// A student's names as the history entries carry them, last name first in the braces.
struct Student {
  std::string last, first;
};
const Student ann{"Lee", "Ann"};
// Sam's names hold an ampersand, an apostrophe and angle brackets, so that the page test sees each
// of them escaped.
const Student sam{"O'Neil <b>", "Sam & Co"};

// One answered problem of option 3, level 1. The tests set what the report counts by: who, which
// day, the tutor, the text, right or wrong, the diagnosis and the seconds. The typed and right
// answers are the same for every problem.
HistoryEntry problem(const Student& who, const std::string& date, const std::string& tutor,
                     const std::string& text, bool right, Diagnosis diagnosis, double seconds) {
  HistoryEntry entry;
  entry.id = drillkit::new_history_id();
  // Half an hour before the time that run() gives, so a set ends after the problems of its day.
  entry.local_time = date + "T10:00:00.000+01:00";
  entry.last_name = who.last;
  entry.first_name = who.first;
  entry.tutor = tutor;
  entry.option = 3;
  entry.level = 1;
  entry.problem = text;
  entry.right_answer = "-12";
  entry.typed = {"1"};
  entry.right = right;
  entry.diagnosis = diagnosis;
  entry.seconds = seconds;
  return entry;
}

// The closing entry of a set. It starts as a problem with no text, diagnosis or time and is then
// turned into a run, so it shares the student, the tutor and option 3 with the problems before it.
HistoryEntry run(const Student& who, const std::string& date, const std::string& tutor, int level,
                 int right, int tries, bool scored) {
  HistoryEntry entry = problem(who, date, tutor, "", false, Diagnosis::none, 0);
  entry.local_time = date + "T10:30:00.000+01:00";
  entry.kind = EntryKind::run;
  entry.level = level;
  entry.run_right = right;
  entry.run_tries = tries;
  entry.scored = scored;
  return entry;
}

// Worked examples watched: an unscored run whose tries are the number of examples. Option 1 is
// what sets it apart from an unscored run of problems, such as Ann's worth run.
HistoryEntry demonstration(const Student& who, const std::string& date, const std::string& tutor,
                           int examples) {
  HistoryEntry entry = run(who, date, tutor, 1, 0, examples, false);
  entry.option = 1;
  return entry;
}

// Ann: timesign on two days (a pass, then a fail that is the latest), one worth level 2 run
// that was not scored, worked examples watched. Sam: numline only, twice below 80 %. A damaged
// line between them.
std::string fixture_text() {
  // Fourteen entries, not wholly in time order: the two of 4 March stand at the end, after Ann's
  // of 6 March. Tests below count on the totals, so a new entry changes the expected lines read,
  // problems and percentages.
  const std::vector<HistoryEntry> entries = {
      problem(ann, "2026-03-02", "timesign", "-3 X 4 =", false, Diagnosis::sign, 4),
      problem(ann, "2026-03-02", "timesign", "2 X 6 =", true, Diagnosis::none, 2),
      run(ann, "2026-03-02", "timesign", 1, 5, 5, true),
      problem(ann, "2026-03-05", "timesign", "-3 X 4 =", false, Diagnosis::sign, 9),
      problem(ann, "2026-03-05", "timesign", "8 / -2 =", false, Diagnosis::size, 7),
      run(ann, "2026-03-05", "timesign", 1, 1, 5, true),
      problem(ann, "2026-03-06", "worth", "Evaluate 5x + 3 when x = 7.", false,
              Diagnosis::multiplication, 30),
      run(ann, "2026-03-06", "worth", 2, 0, 1, false),
      problem(sam, "2026-03-03", "numline", "-2 - 8 =", false, Diagnosis::sign, 5),
      problem(sam, "2026-03-03", "numline", "4 + -9 =", false, Diagnosis::sign, 6),
      problem(sam, "2026-03-03", "numline", "1 + 1 =", true, Diagnosis::none, 3),
      run(sam, "2026-03-03", "numline", 1, 1, 3, true),
      // Worked examples watched: no result. Then Sam's second set, still below 80 %.
      demonstration(ann, "2026-03-04", "timesign", 3),
      run(sam, "2026-03-04", "numline", 1, 3, 5, true),
  };
  std::string text;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    text += drillkit::history_line(entries[i]) + "\n";
    // Index 7 is Ann's last worth entry, so the damaged line falls between her entries and Sam's,
    // and the reader has to go on past it.
    if (i == 7) text += "{\"v\":1,\"id\":\"torn by a crash\n";
  }
  return text;
}

// Finds a student by last name alone, which is enough while the fixture's last names differ. The
// reference points into the report, so the report must be a named object that outlives it. A
// missing student throws, which ends the test there.
const students::StudentReport& of(const students::ClassReport& report, const Student& who) {
  for (const auto& student : report.students)
    if (student.last_name == who.last) return student;
  throw std::runtime_error("no report for " + who.last);
}

TEST(ClassReport, FiguresComeFromTheHistory) {
  // An empty filter takes every student and every day.
  const auto report = make_class_report(drillkit::read_history_text(fixture_text()), {});
  EXPECT_EQ(report.damaged_lines, 1);
  // The fourteen entries and the damaged line.
  EXPECT_EQ(report.lines_read, 15);
  EXPECT_EQ(report.first_date, "2026-03-02");
  EXPECT_EQ(report.last_date, "2026-03-06");
  ASSERT_EQ(report.students.size(), 2u);
  EXPECT_EQ(report.students[0].last_name, "Lee") << "sorted by last name";

  const auto& a = of(report, ann);
  // Two timesign problems on each of two days and one of worth; the run entries are not counted as
  // problems.
  EXPECT_EQ(a.problems, 5);
  EXPECT_EQ(a.right, 1);
  const students::LevelResults& ann_timesign = a.scored.at({"timesign", 1});
  EXPECT_EQ(ann_timesign.status(), drillkit::status_tried)
      << "the later run, 1 of 5, not the earlier pass";
  EXPECT_EQ(ann_timesign.runs, 2);
  // The set before the latest: 5 of 5 on 2 March.
  EXPECT_EQ(ann_timesign.before->percent(), 100);
  EXPECT_FALSE(a.scored.contains({"worth", 2})) << "an unscored run has no status";
  const students::ResultsOverTime& timesign = a.results_over_time.at("timesign");
  EXPECT_EQ(timesign.runs, 2) << "worked examples watched are no result";
  ASSERT_EQ(timesign.days.size(), 2u);
  EXPECT_EQ(timesign.days[0].first, "2026-03-02");
  // With one set on a day the sum is that set's own percentage: 5 of 5 gives 100, and 1 of 5 on
  // the second day gives 20.
  EXPECT_EQ(timesign.days[0].second.percent_sum, 100);
  EXPECT_EQ(timesign.days[1].first, "2026-03-05");
  EXPECT_EQ(timesign.days[1].second.percent_sum, 20);
  // One sitting counts once, though three examples were watched in it.
  EXPECT_EQ(a.demonstrations_watched.at("timesign"), 1);
  EXPECT_EQ(a.mistakes.at("timesign").at(Diagnosis::sign), 2);
  EXPECT_EQ(a.mistakes.at("timesign").at(Diagnosis::size), 1);
  EXPECT_EQ(a.mistakes.at("worth").at(Diagnosis::multiplication), 1);
  const students::ProblemTimes& times = a.seconds_per_problem.at("timesign");
  EXPECT_EQ(times.count, 4);
  // The seconds are 4, 2, 9 and 7; sorted, the middle two are 4 and 7, and their mean is 5.5.
  EXPECT_EQ(times.median, 5.5);
  EXPECT_EQ(times.longest, 9);
  ASSERT_FALSE(a.most_missed.empty());
  EXPECT_EQ(a.most_missed[0].problem, "-3 X 4 =");
  EXPECT_EQ(a.most_missed[0].misses, 2);
  // Four misses but three different problems, since "-3 X 4 =" was missed on both days.
  EXPECT_EQ(a.most_missed.size(), 3u);

  const auto& s = of(report, sam);
  EXPECT_EQ(s.scored.at({"numline", 1}).status(), drillkit::status_tried) << "3 of 5 right";

  EXPECT_EQ(report.most_common_mistake.at("timesign").diagnosis, Diagnosis::sign);
  // Two of the three wrong timesign answers are sign mistakes, which the page shows as 67 %.
  EXPECT_EQ(report.most_common_mistake.at("timesign").count, 2);
  EXPECT_EQ(report.most_common_mistake.at("timesign").wrong_answers, 3);
  EXPECT_EQ(report.most_common_mistake.at("numline").count, 2);
  const std::vector<students::TutorLevel> levels = {{"numline", 1}, {"timesign", 1}};
  EXPECT_EQ(report.tutor_levels, levels)
      << "in the launcher's order, each with a scored run: no column of worked examples";
}

// Each case plays scored sets of one tutor and level on successive days. A student is noted when
// the latest set is below 80 % and is either lower than the one before (fell) or follows another
// below 80 % without being lower (stays below).
TEST(ClassReport, WhoNeedsHelpNow) {
  using Why = students::HelpNote::Why;
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> runs;  // right, tries of the scored sets in time order
    std::optional<Why> why;
  };
  // The edges: 8 of 10 is exactly 80 % and still passes, one low set alone gives no note, and 2 of
  // 2 then 1 of 1 gives none although the sets are short. In the case of three sets the low first
  // two no longer matter.
  const Case cases[] = {
      {"fell below 80 %", {{5, 5}, {1, 5}}, Why::fell},
      {"fell, from below 80 % already", {{3, 5}, {1, 5}}, Why::fell},
      {"stays below 80 %", {{1, 5}, {3, 5}}, Why::stays_below},
      {"the same below 80 % twice", {{2, 5}, {2, 5}}, Why::stays_below},
      {"fell but still passes", {{10, 10}, {8, 10}}, std::nullopt},
      {"rose above 80 %", {{1, 5}, {5, 5}}, std::nullopt},
      {"one set below 80 %: not yet a pattern", {{1, 5}}, std::nullopt},
      {"only the latest two count", {{1, 5}, {1, 5}, {5, 5}}, std::nullopt},
      {"few problems all right", {{2, 2}, {1, 1}}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string text;
    int day = 1;
    for (const auto& [right, tries] : c.runs) {
      // The day is a single digit after the zero, so a case can have at most nine sets.
      const std::string date = "2026-03-0" + std::to_string(day++);
      // Every set comes with one sign mistake, which is why the note's mistake count must equal
      // the number of sets.
      text += drillkit::history_line(
                  problem(ann, date, "timesign", "-3 X 4 =", false, Diagnosis::sign, 4)) +
              "\n" + drillkit::history_line(run(ann, date, "timesign", 1, right, tries, true)) +
              "\n";
    }
    const auto report = make_class_report(drillkit::read_history_text(text), {});
    if (!c.why) {
      EXPECT_TRUE(report.needs_help.empty()) << c.name;
      continue;
    }
    // An ASSERT, since the next line takes the first note; with none there it would read past the
    // end.
    ASSERT_EQ(report.needs_help.size(), 1u) << c.name;
    const students::HelpNote& note = report.needs_help[0];
    EXPECT_EQ(note.why, *c.why) << c.name;
    EXPECT_EQ(note.level, (students::TutorLevel{"timesign", 1})) << c.name;
    EXPECT_EQ(note.latest.tries, c.runs.back().second) << c.name;
    EXPECT_EQ(note.mistake, Diagnosis::sign) << c.name;
    EXPECT_EQ(note.mistake_count, static_cast<int>(c.runs.size())) << c.name;
  }
}

TEST(ClassReport, ProblemsAsATeacherWritesThem) {
  struct Case {
    const char* tutor;
    const char* problem;
    const char* written;
  };
  // A negative second number is put in brackets, a negative first one is not. Long division
  // "-4)-32 =" has the divisor first, so the two numbers change places. A closing "=" goes, but
  // the one inside "2n + 5 = 7" stays. For a tutor it does not know, the minus sign is still
  // changed and the unknown operator kept.
  const Case cases[] = {
      {"timesign", "-2 X -6 =", "\u22122 \u00D7 (\u22126)"},
      {"timesign", "7 X 3 =", "7 \u00D7 3"},
      {"timesign", "-4)-32 =", "\u221232 \u00F7 (\u22124)"},
      {"timesign", "4)-32 =", "\u221232 \u00F7 4"},
      {"numline", "1 - -5 =", "1 \u2212 (\u22125)"},
      {"numline", "-6 + -3 =", "\u22126 + (\u22123)"},
      {"numline", "7 - 3 =", "7 \u2212 3"},
      {"worth", "Evaluate 5x + 3 when x = 7 .", "5x + 3 when x = 7"},
      {"balance", "2n + 5 = 7", "2n + 5 = 7"},
      {"a later tutor", "-9 ? 2 =", "\u22129 ? 2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(students::teacher_notation(c.tutor, c.problem), c.written) << c.problem;
}

// The median and the longest of a tutor's times, from their tally, whatever the order in which
// the times come and however many of them repeat.
TEST(ClassReport, TheTimesMedianAndLongest) {
  const struct {
    const char* name;
    std::vector<double> seconds;
    double median, longest;
  } cases[] = {
      {"none", {}, 0, 0},
      {"one", {4.5}, 4.5, 4.5},
      {"an odd count, unsorted", {9, 2, 7}, 7, 9},
      {"an even count: the mean of the middle two", {9, 2, 7, 4}, 5.5, 9},
      {"repeats", {3, 3, 3, 1, 8, 8}, 3, 8},
      {"milliseconds kept", {0.001, 0.002, 0.25, 0.35}, 0.126, 0.35},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    students::TimeTally tally;
    for (double seconds : c.seconds) tally.add(seconds);
    EXPECT_EQ(tally.count(), static_cast<std::int64_t>(c.seconds.size()));
    // The mean of two values may be rounded, so the median is compared with a small tolerance. The
    // longest is one of the values as added and must be equal.
    EXPECT_DOUBLE_EQ(tally.median(), c.median);
    EXPECT_EQ(tally.longest(), c.longest);
  }
  // Many values, merged in several rounds: the same median as the sorted list gives.
  students::TimeTally tally;
  std::vector<double> all;
  unsigned seed = 7;
  // An odd count, so the median is one of the values themselves, the one at index 25000 of the
  // sorted list, and can be compared exactly. It is also large enough to pass the merge limit many
  // times during the adding.
  for (int i = 0; i < 50001; ++i) {
    // The unsigned product wraps round by the rules of the language, and the fixed start gives the
    // same values in each run. They are whole milliseconds from 0 to 59.999 seconds.
    seed = seed * 1103515245u + 12345u;
    all.push_back(static_cast<double>(seed % 60000) / 1000.0);
    tally.add(all.back());
  }
  std::sort(all.begin(), all.end());
  EXPECT_EQ(tally.median(), all[all.size() / 2]);
  EXPECT_EQ(tally.longest(), all.back());
}

TEST(ClassReport, TheFilterTakesAStudentAndDays) {
  const auto reading = drillkit::read_history_text(fixture_text());
  const struct {
    const char* name;
    students::ReportFilter filter;
    // Zero for Ann's problems means that she is not looked up, because of() throws for a student
    // who is not in the report.
    int students, ann_problems;
  } cases[] = {
      {"a full name, any case", {"ann LEE", {}, {}}, 1, 5},
      {"a last name", {"lee", {}, {}}, 1, 5},
      {"no such student", {"Kim", {}, {}}, 0, 0},
      {"from a day on", {{}, "2026-03-05", {}}, 1, 3},
      {"up to a day, both ends included", {{}, "2026-03-02", "2026-03-03"}, 2, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto report = make_class_report(reading, c.filter);
    ASSERT_EQ(report.students.size(), static_cast<std::size_t>(c.students));
    if (c.ann_problems > 0) {
      EXPECT_EQ(of(report, ann).problems, c.ann_problems);
    }
  }
}

// Dates along a chart's time axis stand evenly, a whole number of days apart, from the first
// day to the last, with no date crowding the last one.
TEST(ClassReportPage, DatesAlongTheTimeAxisStandEvenly) {
  // A step that would leave less than itself before the last day gives up its last date: for 7
  // days the step is 2, and 6 is left out, giving 0, 2, 4, 7. For 13 the step is 3 and 12 is left
  // out. For 8 the steps end on the last day and nothing is dropped.
  const struct {
    int span;
    std::vector<int> days;
  } cases[] = {
      {0, {0}},          {1, {0, 1}},          {6, {0, 1, 2, 3, 4, 5, 6}},
      {7, {0, 2, 4, 7}}, {8, {0, 2, 4, 6, 8}}, {13, {0, 3, 6, 9, 13}},
  };
  for (const auto& c : cases) EXPECT_EQ(students::date_tick_days(c.span), c.days) << c.span;
  for (int span = 0; span <= 400; ++span) {
    const std::vector<int> days = students::date_tick_days(span);
    ASSERT_FALSE(days.empty());
    EXPECT_EQ(days.front(), 0) << span;
    EXPECT_EQ(days.back(), span) << span;
    EXPECT_LE(days.size(), 7u) << span;
    // A span of 0 has a single date and so no step to measure.
    if (days.size() < 2) continue;
    const int step = days[1] - days[0];
    // The last gap is left out here, as it may be longer than the others; it is checked on its own
    // below.
    for (std::size_t i = 1; i + 1 < days.size(); ++i)
      EXPECT_EQ(days[i] - days[i - 1], step) << span << " at " << i;
    // At least one step, so that the last two dates do not crowd, and less than two, or another
    // date would have fitted between.
    const int last_gap = days.back() - days[days.size() - 2];
    EXPECT_GE(last_gap, step) << span;
    EXPECT_LT(last_gap, 2 * step) << span;
  }
}

TEST(ClassReportProgram, WritesOneSelfContainedEscapedPage) {
  drillkit_testing::ScratchFolder folder;
  drillkit_testing::write_file(folder / "HISTORY.JSONL", fixture_text());
  // The page must end up readable by its owner alone even where a file with wider rights already
  // stands under its name. The chmod sets those rights outright, whatever the umask made of them.
  drillkit_testing::write_file(folder / "report.html", "an older report, readable by all");
  ::chmod((folder / "report.html").c_str(), 0644);
  const auto output = drillkit_testing::run_built_program(
      {.program = DRILL_BIN_DIR "/students",
       .arguments = {"--class-folder", folder.path().string(), "--report", "report.html"},
       .folder = folder.path()});
  EXPECT_EQ(output.status, 0) << output.err;
  // A damaged line is told on standard error and does not make the run fail.
  EXPECT_EQ(output.err, (folder / "HISTORY.JSONL").string() + ": 1 damaged lines skipped\n");
  const std::string page = drillkit_testing::read_file(folder / "report.html");
  ASSERT_FALSE(page.empty());
  struct stat info {};
  // The mask keeps the permission bits and drops the file type that st_mode also holds.
  ASSERT_EQ(::stat((folder / "report.html").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "it holds children's results";

  // Each text is looked for by itself, so their order on the page is not checked. The figures
  // follow from the fixture: Sam's 1 of 3 is 33 % and his 3 of 5 is 60 %.
  const std::string has[] = {
      // The title: the class folder, the days covered, when it was made.
      "<title>Class report: " + folder.path().string() + ", 2026-03-02 to 2026-03-06</title>",
      "<p class=\"covers\">Covers 2026-03-02 to 2026-03-06. Made " +
          drillkit::system_local_day().date + " ",
      "15 lines read, 1 damaged lines skipped",
      // Who needs help first, with the most common mistake in words.
      "<strong>Ann Lee</strong>, Multiplying and dividing: fell from 100 % (2026-03-02) to 20 % "
      "(2026-03-05). Most common mistake (2 times): The size of the answer was right, only its "
      "sign was wrong.",
      "<strong>Sam &amp; Co O&#39;Neil &lt;b&gt;</strong>, Adding and subtracting: stays below: "
      "33 % (2026-03-03), then 60 % (2026-03-04).",
      // The glance: the tutors' own titles, the figures, a legend of what passing needs.
      "<th scope=\"col\">Adding and subtracting</th><th scope=\"col\">Multiplying and "
      "dividing</th></tr>",
      "<th scope=\"row\">Ann Lee</th><td class=\"not-tried\">not tried</td><td "
      "class=\"tried\">tried (1 of 5)</td>",
      "<span class=\"passed\">passed</span> at least 5 problems and at least 80 % of them right",
      "<td>Multiplying and dividing</td><td>sign only</td><td class=\"number\">2</td>"
      "<td class=\"number\">67 %</td>",
      "<dt>sign only</dt><dd>The size of the answer was right, only its sign was wrong.</dd>",
      "<dt>multiplication step</dt>",
      "<p>Worked examples watched: Multiplying and dividing 1 time.</p>",
      // A problem as a teacher writes it.
      "<td>\u22123 \u00D7 4</td>",
      // Charts as wide as the page, dates along the axis, a table of the figures.
      "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" class=\"chart\" width=\"100%\"",
      "text-anchor=\"middle\">2026-03-03</text>",
      "<summary>The figures of this chart</summary>",
      "<title id=\"s1-results-t\">",
      "@media print",
  };
  for (const std::string& text : has) EXPECT_NE(page.find(text), std::string::npos) << text;
  // The tutors' internal names and raw notation must not show, nor a title without its class and
  // days; "<b>" would be Sam's last name put in unescaped.
  for (const char* never : {"timesign level", "level 1", "-4)", "Class report</title>", "<b>"})
    EXPECT_EQ(page.find(never), std::string::npos) << never;
  // Anything by which a page could run a script, link elsewhere or load something, so that the one
  // file is the whole report.
  for (const char* outside : {"<script", "src=", "href=", "url(", "@import"})
    EXPECT_EQ(page.find(outside), std::string::npos) << outside;
}

// A history line's time is text like any other: one that is no date (its first ten characters
// are its day) reaches the page as text, in the title, the days covered, who needs help and the
// charts' figures alike.
TEST(ClassReport, ATimeThatIsNoDateReachesThePageAsText) {
  std::string text;
  // The day has nine characters, so the first ten of the time take in the "T" that follows; that
  // is why the page is expected to say "<i>-03-01T", escaped. Two sets of 1 of 5 also bring the
  // day into the part on who needs help.
  for (const char* day : {"<i>-03-01", "<i>-03-02"})
    text += drillkit::history_line(run(ann, day, "timesign", 1, 1, 5, true)) + "\n";
  std::ostringstream out;
  students::write_report_html(out, make_class_report(drillkit::read_history_text(text), {}),
                              {"HISTORY.JSONL", "", false, "7A", ""});
  const std::string page = out.str();
  EXPECT_EQ(page.find("<i>"), std::string::npos);
  EXPECT_NE(page.find("Covers &lt;i&gt;-03-01T to &lt;i&gt;-03-02T."), std::string::npos);
  EXPECT_NE(page.find("stays below: 20 % (&lt;i&gt;-03-01T), then 20 % (&lt;i&gt;-03-02T)."),
            std::string::npos);
}

TEST(ClassReportProgram, TheClassNameGoesInTheTitle) {
  drillkit_testing::ScratchFolder folder;
  drillkit_testing::write_file(folder / "HISTORY.JSONL", fixture_text());
  // Without a class folder among the arguments the history is found in the folder the program runs
  // in.
  const auto output = drillkit_testing::run_built_program(
      {.program = DRILL_BIN_DIR "/students",
       .arguments = {"--report", "report.html", "--class-name", "Class 7A <b>"},
       .folder = folder.path()});
  EXPECT_EQ(output.status, 0) << output.err;
  EXPECT_NE(drillkit_testing::read_file(folder / "report.html")
                .find("<h1>Class report: Class 7A &lt;b&gt;</h1>"),
            std::string::npos);
}

// The report keeps figures per student, not the lines: a history of many times the memory
// the program is given is reported all the same, and says what it read.
TEST(ClassReportProgram, ALargeHistoryIsReportedInLittleMemory) {
  SKIP_WHERE_MEMORY_CEILINGS_DO_NOT_APPLY();
  drillkit_testing::ScratchFolder folder;
  // Made once and written many times, so the copies add lines but no new students, tutors, days or
  // problems: the figures to keep stay as few as for one copy.
  const std::string lines = fixture_text();
  constexpr int copies = 20000;  // about 80 MB
  {
    std::ofstream out(folder / "HISTORY.JSONL", std::ios::binary);
    for (int i = 0; i < copies; ++i) out << lines;
  }
  // prlimit sets the ceiling on address space, 32 MiB, and then runs what follows the "--" under
  // it. The history is more than twice as large, so it cannot be held whole.
  const auto output = drillkit_testing::run_built_program(
      {.program = "/usr/bin/prlimit",
       .arguments = {"--as=" + std::to_string(32 << 20), "--", DRILL_BIN_DIR "/students",
                     "--report", "report.html"},
       .folder = folder.path()});
  EXPECT_EQ(output.status, 0) << output.err;
  const std::string page = drillkit_testing::read_file(folder / "report.html");
  // 300000 lines read, of which 20000 are damaged.
  EXPECT_NE(page.find(std::to_string(15 * copies) + " lines read, " + std::to_string(copies) +
                      " damaged lines skipped"),
            std::string::npos);
  // Ann's five problems in each copy, 100000 in all.
  EXPECT_NE(page.find(std::to_string(5 * copies) + " problems answered"), std::string::npos);
}

TEST(ClassReportProgram, AMissingHistoryIsAFault) {
  drillkit_testing::ScratchFolder folder;
  const auto output = drillkit_testing::run_built_program(
      {.program = DRILL_BIN_DIR "/students",
       .arguments = {"--class-folder", folder.path().string(), "--report", "report.html"},
       .folder = folder.path()});
  EXPECT_EQ(output.status, 1);
  // Only the start of the message is compared, which leaves the reason after it free.
  EXPECT_TRUE(output.err.starts_with((folder / "HISTORY.JSONL").string() + ": cannot open"))
      << output.err;
}

}  // namespace
