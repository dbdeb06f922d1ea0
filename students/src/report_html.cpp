#include "report_html.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "drillkit/student_file.h"
#include "html_text.h"
#include "svg_chart.h"

namespace students {
namespace {

constexpr const char* style_sheet = R"(
body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.6em; } h2 { font-size: 1.3em; margin-top: 1.6em; } h3 { font-size: 1.05em; }
table { border-collapse: collapse; margin: 0.5em 0; }
th, td { border: 1px solid #bbb; padding: 0.2em 0.5em; text-align: left; }
td.number { text-align: right; }
td.passed { background: #cdeccd; } td.tried { background: #fbe6b0; }
td.not-tried { background: #eee; color: #666; }
svg text { font-size: 11px; fill: #222; }
svg .axes line { stroke: #ccc; } svg .bar { fill: #0072b2; }
section.student { border-top: 2px solid #888; margin-top: 2em; }
footer { margin-top: 2em; font-size: 0.9em; color: #555; }
div.side-by-side { display: flex; flex-wrap: wrap; gap: 0 2.5em; }
@media print {
  body { margin: 0; font-size: 10pt; }
  h2 { margin-top: 0.8em; } h3 { margin: 0.6em 0 0.2em; }
  svg { max-width: 100%; height: auto; }
  h2, h3 { break-after: avoid; }
  table, svg { break-inside: avoid; }
  body.page-per-student section.student { break-before: page; border-top: none; }
  td.passed, td.tried, td.not-tried { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
}
)";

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

// With the class folder when the report covers a school, where two classes may each have a
// student of the same name.
std::string student_name(const StudentReport& student) {
  const std::string name = student.first_name + " " + student.last_name;
  return student.class_folder.empty() ? name : name + " (" + student.class_folder + ")";
}

std::string level_heading(const TutorLevel& level) {
  return level.tutor + " level " + std::to_string(level.level);
}

int day_number(const std::string& date) {
  int year = 0;
  unsigned month = 0, day = 0;
  if (std::sscanf(date.c_str(), "%d-%u-%u", &year, &month, &day) != 3) return 0;
  const std::chrono::sys_days days = std::chrono::year_month_day{
      std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  return static_cast<int>(days.time_since_epoch().count());
}

void write_glance(std::ostream& out, const ClassReport& report) {
  out << "<section class=\"glance\"><h2>The class at a glance</h2>\n"
         "<p>The latest scored result of each student in each tutor and level.</p>\n"
         "<table><thead><tr><th scope=\"col\">Student</th>";
  for (const TutorLevel& level : report.tutor_levels)
    out << "<th scope=\"col\">" << html_escaped(level_heading(level)) << "</th>";
  out << "</tr></thead><tbody>\n";
  for (const StudentReport& student : report.students) {
    out << "<tr><th scope=\"row\">" << html_escaped(student_name(student)) << "</th>";
    for (const TutorLevel& level : report.tutor_levels) {
      const auto found = student.latest_status.find(level);
      const std::int16_t status =
          found == student.latest_status.end() ? drillkit::status_not_tried : found->second;
      out << "<td class=\"" << status_class(status) << "\">"
          << html_escaped(drillkit::status_word(status)) << "</td>";
    }
    out << "</tr>\n";
  }
  out << "</tbody></table></section>\n";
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
    const double share = common.wrong_answers > 0 ? 100.0 * common.count / common.wrong_answers : 0;
    out << "<tr><td>" << html_escaped(tutor) << "</td><td>"
        << html_escaped(mistake_words(common.diagnosis)) << "</td><td class=\"number\">"
        << common.count << "</td><td class=\"number\">" << fixed(share, 0) << " %</td></tr>\n";
  }
  out << "</tbody></table></section>\n";
}

void write_results_chart(std::ostream& out, const StudentReport& student, const std::string& id) {
  out << "<h3>Results over time</h3>\n";
  if (student.results_over_time.empty()) {
    out << "<p>No run with answers.</p>\n";
    return;
  }
  std::string first = "9999-12-31", last = "0000-01-01";
  for (const auto& [tutor, results] : student.results_over_time) {
    first = std::min(first, results.days.begin()->first);
    last = std::max(last, results.days.rbegin()->first);
  }
  const int first_day = day_number(first);
  std::vector<LineSeries> series;
  std::string description =
      "Right answers per day, in percent of the tries, from " + first + " to " + last + ".";
  for (const auto& [tutor, results] : student.results_over_time) {
    // One point a day: the day's runs together, so that a busy day is one mark, not many.
    LineSeries line{tutor, {}};
    for (const auto& [day, runs] : results.days)
      line.points.emplace_back(day_number(day) - first_day, runs.percent_sum / runs.runs);
    description += " " + tutor + ": " + std::to_string(results.runs) + " runs on " +
                   std::to_string(line.points.size()) + " days, the first day " +
                   fixed(line.points.front().second, 0) + " %, the last day " +
                   fixed(line.points.back().second, 0) + " %.";
    series.push_back(std::move(line));
  }
  out << line_chart_svg(
             {id + "-results", "Results over time of " + student_name(student), description},
             series, day_number(last) - first_day, first, last)
      << "\n";
}

void write_mistakes_chart(std::ostream& out, const StudentReport& student, const std::string& id) {
  out << "<h3>Kinds of mistakes</h3>\n";
  std::vector<Bar> bars;
  std::string description = "How often each kind of mistake was made:";
  for (const auto& [tutor, counts] : student.mistakes)
    for (const auto& [diagnosis, count] : counts) {
      bars.push_back({tutor + ": " + mistake_words(diagnosis), count});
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
  for (const auto& [tutor, times] : student.seconds_per_problem)
    out << "<tr><td>" << html_escaped(tutor) << "</td><td class=\"number\">" << times.count
        << "</td><td class=\"number\">" << fixed(times.median, 1) << " s</td><td class=\"number\">"
        << fixed(times.longest, 1) << " s</td></tr>\n";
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
  for (const MissedProblem& missed : student.most_missed)
    out << "<tr><td>" << html_escaped(missed.tutor) << "</td><td>" << html_escaped(missed.problem)
        << "</td><td class=\"number\">" << missed.misses << "</td><td class=\"number\">"
        << missed.shown << "</td></tr>\n";
  out << "</tbody></table>\n";
}

void write_student(std::ostream& out, const StudentReport& student, std::size_t number) {
  // Built in two steps: GCC 12 warns falsely about "s" + std::to_string(n) when optimising.
  std::string id = "s";
  id += std::to_string(number);
  const double percent = student.problems > 0 ? 100.0 * student.right / student.problems : 0;
  out << "<section class=\"student\" id=\"" << id << "\"><h2>"
      << html_escaped(student_name(student)) << "</h2>\n<p>" << student.problems
      << " problems answered, " << student.right << " right (" << fixed(percent, 0) << " %).</p>\n";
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

std::string mistake_words(drillkit::Diagnosis diagnosis) {
  using drillkit::Diagnosis;
  switch (diagnosis) {
    case Diagnosis::sign:
      return "sign only";
    case Diagnosis::size:
      return "size";
    case Diagnosis::sign_and_size:
      return "sign and size";
    case Diagnosis::substitution:
      return "substitution step";
    case Diagnosis::multiplication:
      return "multiplication step";
    case Diagnosis::addition:
      return "addition step";
    case Diagnosis::subtraction:
      return "subtraction question";
    case Diagnosis::division:
      return "division question";
    case Diagnosis::none:
      break;
  }
  return "not diagnosed";
}

void write_report_html(std::ostream& out, const ClassReport& report, const ReportPage& page) {
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<title>Class report</title><style>"
      << style_sheet << "</style></head>\n<body"
      << (page.page_per_student ? " class=\"page-per-student\"" : "")
      << ">\n<h1>Class report</h1>\n";
  if (!page.period.empty()) out << "<p>" << html_escaped(page.period) << "</p>\n";
  write_glance(out, report);
  write_class_mistakes(out, report);
  for (std::size_t i = 0; i < report.students.size(); ++i)
    write_student(out, report.students[i], i + 1);
  out << "<footer><p>From " << html_escaped(page.source) << ": " << report.lines_read
      << " lines read, " << report.damaged_lines << " damaged lines skipped.</p></footer>\n"
      << "</body></html>\n";
}

std::string filter_words(const ReportFilter& filter) {
  std::string words;
  if (filter.student) words = "Student: " + *filter.student + ". ";
  if (filter.from_date || filter.to_date)
    words += "From " + filter.from_date.value_or("the start") + " to " +
             filter.to_date.value_or("the end") + ".";
  return words;
}

}  // namespace students
