/*
 * Writes the class report as one HTML page that carries its own styles and charts. Control runs
 * down the page: title, students who need help, the table of latest results, the class's mistakes,
 * then a section per student and a footer. Each writer sends its part straight to the stream and
 * closes the tags it opens, also when it returns early on empty data, so the parts can be moved
 * without breaking the markup. Helpers such as student_name return plain text, which is to be
 * escaped once, where it is written.
 */
#include "report_html.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <set>

#include "drillkit/student_file.h"
#include "html_text.h"
#include "report_words.h"
#include "svg_chart.h"

namespace students {
namespace {

// Kept the same for every report: the page's policy allows it by its hash.
constexpr const char* style_sheet = R"(
body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.6em; margin-bottom: 0.2em; } h2 { font-size: 1.3em; margin-top: 1.6em; }
h3 { font-size: 1.05em; }
p.covers { margin-top: 0; color: #444; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.5em; text-align: left; }
td.number { text-align: right; }
.passed { background: #cdeccd; } .tried { background: #fbe6b0; }
.not-tried { background: #eee; color: #555; }
ul.legend { list-style: none; padding: 0; } ul.legend li { margin: 0.2em 0; }
ul.legend span { display: inline-block; min-width: 6em; padding: 0 0.4em; border: 1px solid #bbb; }
section.help li { margin: 0.4em 0; }
svg.chart { display: block; width: 100%; height: auto; max-width: 100%; }
svg text { font-size: 13px; fill: #222; }
svg .axes line { stroke: #ccc; } svg .axes line.pass-mark { stroke: #999; stroke-dasharray: 4 3; }
svg .bar { fill: #0072b2; }
section.student { border-top: 2px solid #888; margin-top: 2em; }
details.figures { margin: 0.3em 0 1em; }
footer { margin-top: 2em; font-size: 0.9em; color: #555; }
div.side-by-side { display: flex; flex-wrap: wrap; gap: 0 2.5em; }
@media print {
  body { margin: 0; font-size: 10pt; }
  h2 { margin-top: 0.8em; } h3 { margin: 0.6em 0 0.2em; }
  h2, h3 { break-after: avoid; }
  table, svg { break-inside: avoid; }
  details.figures { display: none; }
  body.page-per-student section.student { break-before: page; border-top: none; }
  .passed, .tried, .not-tried { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

// At most this many dates along a chart's time axis.
constexpr int most_date_ticks = 7;

// The names returned are classes of the style sheet, so the two change together; a status other
// than passed or tried counts as not tried.
std::string status_class(std::int16_t status) {
  switch (status) {
    case drillkit::status_passed:
      return "passed";
    case drillkit::status_tried:
      return "tried";
    default:
      return "not-tried";
  }
}

std::string fixed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

// Rounding is for show: 2 of 3 right is 66.67 and reads 67 %, and nothing here is decided from the
// rounded text.
std::string percent_text(double percent) {
  return fixed(percent, 0) + " %";
}

// The right answers are held as a double, so they are printed without decimals: "4 of 5", where
// std::to_string would give 4.000000.
std::string result_text(const ScoredResult& result) {
  return fixed(result.right, 0) + " of " + std::to_string(result.tries);
}

// With the class folder when the report covers a school, where two classes may each have a
// student of the same name.
std::string student_name(const StudentReport& student) {
  const std::string name = student.first_name + " " + student.last_name;
  return student.class_folder.empty() ? name : name + " (" + student.class_folder + ")";
}

// Days since 1970-01-01, so that a difference counts days across the ends of months and years:
// 2024-02-28 is 19781 and 2024-03-01 is 19783. Text that does not begin with three numbers joined
// by hyphens gives 0.
int day_number(const std::string& date) {
  int year = 0;
  unsigned month = 0, day = 0;
  if (std::sscanf(date.c_str(), "%d-%u-%u", &year, &month, &day) != 3) return 0;
  const std::chrono::sys_days days = std::chrono::year_month_day{
      std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  return static_cast<int>(days.time_since_epoch().count());
}

// The way back from day_number: 19783 gives 2024-03-01, with zeros filled in so that the text
// keeps the form of the history's dates.
std::string date_of_day(int day_number) {
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::days{day_number}}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// Ticks are placed by their distance from the first day, as the chart's points are, while their
// labels carry the calendar date.
std::vector<AxisTick> date_ticks(int first_day, int last_day) {
  std::vector<AxisTick> ticks;
  for (int day : date_tick_days(last_day - first_day))
    ticks.push_back({static_cast<double>(day), date_of_day(first_day + day)});
  return ticks;
}

// A report of one day names it once, not as a range to itself; the time made and the period appear
// only when the page gives them.
void write_title(std::ostream& out, const ClassReport& report, const ReportPage& page) {
  out << "<h1>Class report: " << html_escaped(page.class_name) << "</h1>\n<p class=\"covers\">";
  if (report.first_date.empty())
    out << "No answers yet.";
  else if (report.first_date == report.last_date)
    out << "Covers " << html_escaped(report.first_date) << ".";
  else
    out << "Covers " << html_escaped(report.first_date) << " to " << html_escaped(report.last_date)
        << ".";
  if (!page.made.empty()) out << " Made " << html_escaped(page.made) << ".";
  if (!page.period.empty()) out << " " << html_escaped(page.period);
  out << "</p>\n";
}

void write_help(std::ostream& out, const ClassReport& report) {
  out << "<section class=\"help\"><h2>Who needs help now</h2>\n";
  if (report.needs_help.empty()) {
    out << "<p>No student's latest results fell or stayed below 80 % right.</p></section>\n";
    return;
  }
  out << "<p>Students whose latest result fell below 80 % right, or whose latest two results "
         "were both below it.</p>\n<ul>\n";
  // The note holds an index into report.students, so that list must not be reordered or thinned
  // once the notes are made.
  for (const HelpNote& note : report.needs_help) {
    out << "<li><strong>" << html_escaped(student_name(report.students[note.student]))
        << "</strong>, " << html_escaped(level_title(note.level)) << ": ";
    // Both wordings put the earlier result first: 90 and then 60 reads "fell from 90 % (its day)
    // to 60 % (its day)".
    if (note.why == HelpNote::Why::fell)
      out << "fell from " << percent_text(note.before.percent()) << " ("
          << html_escaped(note.before.date()) << ") to " << percent_text(note.latest.percent())
          << " (" << html_escaped(note.latest.date()) << ").";
    else
      out << "stays below: " << percent_text(note.before.percent()) << " ("
          << html_escaped(note.before.date()) << "), then " << percent_text(note.latest.percent())
          << " (" << html_escaped(note.latest.date()) << ").";
    if (note.mistake != drillkit::Diagnosis::none)
      out << " Most common mistake (" << note.mistake_count
          << (note.mistake_count == 1 ? " time): " : " times): ")
          << html_escaped(mistake_meaning(note.mistake));
    out << "</li>\n";
  }
  out << "</ul></section>\n";
}

void write_glance(std::ostream& out, const ClassReport& report) {
  out << "<section class=\"glance\"><h2>The class at a glance</h2>\n"
         "<p>The latest scored result of each student in each tutor and level.</p>\n"
         "<ul class=\"legend\">\n"
         "<li><span class=\"passed\">passed</span> at least 5 problems and at least 80 % of "
         "them right</li>\n"
         "<li><span class=\"tried\">tried</span> fewer than 5 problems, or fewer than 80 % "
         "right</li>\n"
         "<li><span class=\"not-tried\">not tried</span> no scored set yet (worked examples "
         "watched and practice do not count)</li>\n</ul>\n";
  if (report.tutor_levels.empty()) {
    out << "<p>No scored set yet.</p></section>\n";
    return;
  }
  out << "<table><thead><tr><th scope=\"col\">Student</th>";
  for (const TutorLevel& level : report.tutor_levels)
    out << "<th scope=\"col\">" << html_escaped(level_title(level)) << "</th>";
  out << "</tr></thead><tbody>\n";
  for (const StudentReport& student : report.students) {
    out << "<tr><th scope=\"row\">" << html_escaped(student_name(student)) << "</th>";
    // Each row walks the same list as the headings, so a cell stays under its own level; where the
    // student has no entry, a "not tried" cell holds the place.
    for (const TutorLevel& level : report.tutor_levels) {
      const auto found = student.scored.find(level);
      const std::int16_t status =
          found == student.scored.end() ? drillkit::status_not_tried : found->second.status();
      out << "<td class=\"" << status_class(status) << "\">"
          << html_escaped(drillkit::status_word(status));
      // The dereference relies on latest being set in every entry of scored, so an entry must not
      // exist before a run is recorded in it.
      if (found != student.scored.end()) out << " (" << result_text(*found->second.latest) << ")";
      out << "</td>";
    }
    out << "</tr>\n";
  }
  out << "</tbody></table></section>\n";
}

// Every kind of mistake the report names, once, in a sentence.
void write_mistake_meanings(std::ostream& out, const ClassReport& report) {
  // All the students' counts are gathered, not just the table's most common mistakes, because the
  // students' charts name the other kinds too.
  std::set<drillkit::Diagnosis> named;
  for (const StudentReport& student : report.students)
    for (const auto& [tutor, counts] : student.mistakes)
      for (const auto& [diagnosis, count] : counts) named.insert(diagnosis);
  out << "<h3>What the mistakes mean</h3>\n<dl>\n";
  for (drillkit::Diagnosis diagnosis : named)
    out << "<dt>" << html_escaped(mistake_words(diagnosis)) << "</dt><dd>"
        << html_escaped(mistake_meaning(diagnosis)) << "</dd>\n";
  out << "</dl>\n";
}

void write_class_mistakes(std::ostream& out, const ClassReport& report) {
  out << "<section class=\"class-mistakes\"><h2>The most common mistake in each tutor</h2>\n";
  if (report.most_common_mistake.empty()) {
    out << "<p>No mistake was diagnosed.</p></section>\n";
    return;
  }
  out << "<table><thead><tr><th scope=\"col\">Tutor</th><th scope=\"col\">Mistake</th>"
         "<th scope=\"col\">Times</th><th scope=\"col\">Of the wrong answers</th></tr></thead>"
         "<tbody>\n";
  for (const auto& [tutor, common] : report.most_common_mistake) {
    // The share is taken of all the tutor's wrong answers, with or without a diagnosis: 6 of 24
    // gives 25 %. Without wrong answers it is 0, not a division by zero.
    const double share = common.wrong_answers > 0 ? 100.0 * common.count / common.wrong_answers : 0;
    out << "<tr><td>" << html_escaped(tutor_title(tutor)) << "</td><td>"
        << html_escaped(mistake_words(common.diagnosis)) << "</td><td class=\"number\">"
        << common.count << "</td><td class=\"number\">" << percent_text(share) << "</td></tr>\n";
  }
  out << "</tbody></table>\n";
  write_mistake_meanings(out, report);
  out << "</section>\n";
}

// The chart's figures as a table, for whoever cannot see the chart.
void write_results_figures(std::ostream& out, const StudentReport& student) {
  out << "<details class=\"figures\"><summary>The figures of this chart</summary>\n"
         "<table><thead><tr><th scope=\"col\">Tutor</th><th scope=\"col\">Day</th>"
         "<th scope=\"col\">Sets</th><th scope=\"col\">Right</th></tr></thead><tbody>\n";
  // A day's figure is the mean of its runs' percentages, each run weighing the same: 4 of 5 and 6
  // of 10 give 70 %, not the 67 % of 10 of 15. The division needs at least one run in every day
  // listed.
  for (const auto& [tutor, results] : student.results_over_time)
    for (const auto& [day, runs] : results.days)
      out << "<tr><td>" << html_escaped(tutor_title(tutor)) << "</td><td>" << html_escaped(day)
          << "</td><td class=\"number\">" << runs.runs << "</td><td class=\"number\">"
          << percent_text(runs.percent_sum / runs.runs) << "</td></tr>\n";
  out << "</tbody></table></details>\n";
}

// Goes over the tutors twice: the first pass finds the span of days they share, which the second
// needs to place each tutor's points. The table of figures follows the chart from the same data.
void write_results_chart(std::ostream& out, const StudentReport& student, const std::string& id) {
  out << "<h3>Results over time</h3>\n";
  if (student.results_over_time.empty()) {
    out << "<p>No set answered yet.</p>\n";
    return;
  }
  // The starting values stand at the far ends, so the first tutor's dates replace them. Comparing
  // text is enough, as YYYY-MM-DD sorts by the calendar. Each tutor here must have at least one
  // day, since begin and rbegin are dereferenced, and its days must be in date order for these to
  // be its first and last.
  std::string first = "9999-12-31", last = "0000-01-01";
  for (const auto& [tutor, results] : student.results_over_time) {
    first = std::min(first, results.days.begin()->first);
    last = std::max(last, results.days.rbegin()->first);
  }
  // The earliest day of any tutor is 0 on the time axis, so the lines can be compared: with a
  // start on 2024-02-28, a point of 2024-03-01 stands at 2.
  const int first_day = day_number(first);
  std::vector<LineSeries> series;
  std::string description =
      "Right answers per day, in percent of the tries, from " + first + " to " + last + ".";
  for (const auto& [tutor, results] : student.results_over_time) {
    // One point a day: the day's runs together, so that a busy day is one mark, not many.
    LineSeries line{tutor_title(tutor), {}};
    for (const auto& [day, runs] : results.days)
      line.points.emplace_back(day_number(day) - first_day, runs.percent_sum / runs.runs);
    // Says in words how each line begins and ends, for readers who do not see it. It reads the
    // line's name and points, so it has to come before the move below.
    description += " " + line.name + ": " + std::to_string(results.runs) + " sets on " +
                   std::to_string(line.points.size()) + " days, the first day " +
                   percent_text(line.points.front().second) + ", the last day " +
                   percent_text(line.points.back().second) + ".";
    series.push_back(std::move(line));
  }
  out << line_chart_svg(
             {id + "-results", "Results over time of " + student_name(student), description},
             series, day_number(last) - first_day, date_ticks(first_day, day_number(last)))
      << "\n";
  write_results_figures(out, student);
}

void write_mistakes_chart(std::ostream& out, const StudentReport& student, const std::string& id) {
  out << "<h3>Kinds of mistakes</h3>\n";
  std::vector<Bar> bars;
  std::string description = "How often each kind of mistake was made:";
  for (const auto& [tutor, counts] : student.mistakes)
    for (const auto& [diagnosis, count] : counts) {
      // Bars stand in the order of the maps, by tutor and then by diagnosis, not by count. The
      // description takes its words from the bar just added, so the two agree.
      bars.push_back({tutor_title(tutor) + ": " + mistake_words(diagnosis), count});
      description += " " + bars.back().label + " " + std::to_string(count) + ";";
    }
  if (bars.empty()) {
    out << "<p>No mistake was diagnosed.</p>\n";
    return;
  }
  out << bar_chart_svg(
             {id + "-mistakes", "Kinds of mistakes of " + student_name(student), description}, bars)
      << "\n";
}

void write_times(std::ostream& out, const StudentReport& student) {
  out << "<h3>Time per problem</h3>\n";
  if (student.seconds_per_problem.empty()) {
    out << "<p>No answered problem.</p>\n";
    return;
  }
  out << "<table><thead><tr><th scope=\"col\">Tutor</th><th scope=\"col\">Problems</th>"
         "<th scope=\"col\">Median</th><th scope=\"col\">Longest</th></tr></thead><tbody>\n";
  // The figures come ready from the report and are only rounded to a tenth of a second here: 12.34
  // becomes 12.3 s.
  for (const auto& [tutor, times] : student.seconds_per_problem)
    out << "<tr><td>" << html_escaped(tutor_title(tutor)) << "</td><td class=\"number\">"
        << times.count << "</td><td class=\"number\">" << fixed(times.median, 1)
        << " s</td><td class=\"number\">" << fixed(times.longest, 1) << " s</td></tr>\n";
  out << "</tbody></table>\n";
}

void write_most_missed(std::ostream& out, const StudentReport& student) {
  out << "<h3>Problems most often missed</h3>\n";
  if (student.most_missed.empty()) {
    out << "<p>None missed.</p>\n";
    return;
  }
  out << "<table><thead><tr><th scope=\"col\">Tutor</th><th scope=\"col\">Problem</th>"
         "<th scope=\"col\">Missed</th><th scope=\"col\">Answered</th></tr></thead><tbody>\n";
  // Escaping comes after teacher_notation, so that it also covers characters which the notation
  // brings in.
  for (const MissedProblem& missed : student.most_missed)
    out << "<tr><td>" << html_escaped(tutor_title(missed.tutor)) << "</td><td>"
        << html_escaped(teacher_notation(missed.tutor, missed.problem))
        << "</td><td class=\"number\">" << missed.misses << "</td><td class=\"number\">"
        << missed.shown << "</td></tr>\n";
  out << "</tbody></table>\n";
}

// Unlike the parts with a heading, this one leaves no sentence behind when there is nothing to
// tell.
void write_watched(std::ostream& out, const StudentReport& student) {
  if (student.demonstrations_watched.empty()) return;
  out << "<p>Worked examples watched: ";
  bool first = true;
  for (const auto& [tutor, count] : student.demonstrations_watched) {
    out << (first ? "" : ", ") << html_escaped(tutor_title(tutor)) << " " << count
        << (count == 1 ? " time" : " times");
    first = false;
  }
  out << ".</p>\n";
}

// The number gives the section its id, such as s3, which the charts extend to s3-results and
// s3-mistakes; the ids stay unique as long as each student gets a different number.
void write_student(std::ostream& out, const StudentReport& student, std::size_t number) {
  // Built in two steps: GCC 12 warns falsely about "s" + std::to_string(n) when optimising.
  std::string id = "s";
  id += std::to_string(number);
  const double percent = student.problems > 0 ? 100.0 * student.right / student.problems : 0;
  out << "<section class=\"student\" id=\"" << id << "\"><h2>"
      << html_escaped(student_name(student)) << "</h2>\n<p>" << student.problems
      << " problems answered, " << student.right << " right (" << percent_text(percent)
      << ").</p>\n";
  write_watched(out, student);
  write_results_chart(out, student, id);
  write_mistakes_chart(out, student, id);
  // The two tables are narrow: side by side they keep a student on one printed page.
  out << "<div class=\"side-by-side\"><div>\n";
  write_times(out, student);
  out << "</div><div>\n";
  write_most_missed(out, student);
  out << "</div></div>\n";
  out << "</section>\n";
}

}  // namespace

// Gives tick offsets from 0 to span, at most seven of them. The step is a sixth of the span,
// rounded up: a span of 30 gives 35 / 6 = 5 and the offsets 0, 5, 10, 15, 20, 25, 30. A span of 0
// gives the single offset 0.
std::vector<int> date_tick_days(int span) {
  // A whole number of days between two dates, so that they stand evenly along the axis; the
  // last day closes it, and no date stands nearer to it than that step.
  const int step = std::max(1, (span + most_date_ticks - 2) / (most_date_ticks - 1));
  std::vector<int> days;
  // Stopping a step short of the end leaves room for the last day: a span of 16 has step 3 and
  // gives 0, 3, 6, 9, 12, 16, with the odd day in the last gap.
  for (int day = 0; day <= span - step; day += step) days.push_back(day);
  days.push_back(span);
  return days;
}

void write_report_html(std::ostream& out, const ClassReport& report, const ReportPage& page) {
  // Built as plain text and escaped once as a whole when written; a report without dates has just
  // the class name.
  std::string title = "Class report: " + page.class_name;
  if (!report.first_date.empty())
    title += ", " + report.first_date +
             (report.last_date != report.first_date ? " to " + report.last_date : "");
  // The choice of a page per student only sets a class on the body, which the print rules alone
  // use, so the view on screen stays the same.
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"><title>"
      << html_escaped(title) << "</title><style>" << style_sheet << "</style></head>\n<body"
      << (page.page_per_student ? " class=\"page-per-student\"" : "") << ">\n";
  write_title(out, report, page);
  write_help(out, report);
  write_glance(out, report);
  write_class_mistakes(out, report);
  for (std::size_t i = 0; i < report.students.size(); ++i)
    write_student(out, report.students[i], i + 1);
  out << "<footer><p>From " << html_escaped(page.source) << ": " << report.lines_read
      << " lines read, " << report.damaged_lines << " damaged lines skipped.</p></footer>\n"
      << "</body></html>\n";
}

// Local time to the minute. If the time cannot be converted the text stays empty, and write_title
// leaves out an empty time.
std::string time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char text[32] = "";
  if (::localtime_r(&now, &local) != nullptr)
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// One date alone still makes a whole range: a first day of 2024-03-01 gives "From 2024-03-01 to
// the end." Without any filter the text is empty, which write_title takes as no period to show.
std::string filter_words(const ReportFilter& filter) {
  std::string words;
  if (filter.student) words = "Student: " + *filter.student + ". ";
  if (filter.from_date || filter.to_date)
    words += "From " + filter.from_date.value_or("the start") + " to " +
             filter.to_date.value_or("the end") + ".";
  return words;
}

}  // namespace students
