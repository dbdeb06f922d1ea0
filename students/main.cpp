// students: the teacher's view of the student record file, as a table or as CSV.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "class_report.h"
#include "drillkit/answer_history.h"
#include "drillkit/class_folder.h"
#include "drillkit/student_file.h"
#include "drillkit/whole_file.h"
#include "history_store/history_server.h"
#include "listing_csv.h"
#include "listing_damage.h"
#include "listing_table.h"
#include "report_html.h"

namespace {

bool colour_wanted() {
  return ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
}

// Lists the class file on stdout as a table or CSV, record by record; the exit status.
int write_listing(const std::string& file, bool csv) {
  std::optional<students::TableWriter> table;
  drillkit::StudentFileShape shape;
  students::ListingDamage damage;
  std::string error;
  const bool listed = drillkit::list_students(
      file,
      [&](const drillkit::StudentFileShape& found) {
        shape = found;
        if (csv)
          students::write_csv_header(std::cout);
        else
          table.emplace(std::cout, file, shape, colour_wanted());
      },
      [&](const drillkit::StudentEntry& entry) {
        damage.add(entry);
        if (csv)
          students::write_csv_row(std::cout, entry);
        else
          table->add(entry);
      },
      error);
  if (!listed) {
    std::cout.flush();
    std::cerr << error << '\n';
    return 1;
  }
  if (table) table->finish();
  std::cout.flush();
  std::cerr << damage.messages(file, shape);
  return 0;
}

// Where the report's history comes from: the class folder's file, or the school-wide store.
struct ReportSource {
  std::filesystem::path history_file;
  std::string server;        // empty: the file
  std::string class_filter;  // with the server: only class folders containing this
};

// Hands every entry of the report's history to the maker as it is read; what the reading
// counted, or nullopt with `error` set.
std::optional<drillkit::HistoryTally> read_report_history(const ReportSource& source,
                                                          students::ClassReportMaker& maker,
                                                          std::string& error) {
  if (source.server.empty())
    return drillkit::read_history_file(
        source.history_file, [&](drillkit::HistoryEntry&& entry) { maker.add(entry); }, error);
  const auto lines = history_store::fetch_stored_lines(source.server, source.class_filter, error);
  if (!lines) {
    error = "history server: " + error;
    return std::nullopt;
  }
  drillkit::HistoryTally tally;
  for (const history_store::StoredLine& line : *lines) {
    auto entry = drillkit::parse_history_line(line.line);
    if (!entry) {
      ++tally.damaged_lines;
      continue;
    }
    entry->class_folder = line.class_folder;
    ++tally.entries;
    maker.add(*entry);
  }
  return tally;
}

// Writes the class report into `report_file`; the exit status.
int write_report(const ReportSource& source, const std::string& report_file,
                 const students::ReportFilter& filter, bool page_per_student) {
  std::string error;
  students::ClassReportMaker maker(filter);
  const auto tally = read_report_history(source, maker, error);
  if (!tally) {
    std::cerr << error << '\n';
    return 1;
  }
  const std::string source_name =
      source.server.empty()
          ? source.history_file.string()
          : "the history server" +
                (source.class_filter.empty()
                     ? std::string(", every class folder")
                     : ", class folders with \"" + source.class_filter + "\" in their name");
  students::ReportPage page{source_name, "", page_per_student};
  if (filter.student) page.period = "Student: " + *filter.student + ". ";
  if (filter.from_date || filter.to_date)
    page.period += "From " + filter.from_date.value_or("the start") + " to " +
                   filter.to_date.value_or("the end") + ".";
  std::ostringstream html;
  students::write_report_html(html, maker.finish(*tally), page);
  if (const std::string fault = drillkit::write_whole_file(report_file, html.str());
      !fault.empty()) {
    std::cerr << report_file << ": cannot write: " << fault << "\n";
    return 1;
  }
  if (tally->damaged_lines > 0)
    std::cerr << source_name << ": " << tally->damaged_lines << " damaged lines skipped\n";
  return 0;
}

}  // namespace

int students_main(int argc, char** argv) {
  CLI::App app{
      "Lists the student record file: each student's tries, right answers and status "
      "for every tutor and level."};
  std::string file;
  std::optional<std::string> class_folder;
  bool csv = false;
  app.add_option("FILE", file,
                 "the student record file (default: STUDENTS.DAT in the class folder)");
  app.add_option("--class-folder", class_folder, "the folder of the class file STUDENTS.DAT")
      ->type_name("DIR");
  app.add_flag("--csv", csv, "write CSV for a spreadsheet instead of the table");
  std::string report_file;
  students::ReportFilter filter;
  bool page_per_student = false;
  const CLI::Validator date_check(
      [](std::string& text) {
        return drillkit::is_stamp_date(text) ? std::string{} : "must be a date YYYY-MM-DD";
      },
      "YYYY-MM-DD");
  auto* report_option =
      app.add_option("--report", report_file,
                     "write the class report from the answer history as a web page")
          ->type_name("FILE.html");
  app.add_option("--student", filter.student,
                 "report: only this student (\"First Last\", or the last name)")
      ->needs(report_option);
  app.add_option("--from", filter.from_date, "report: from this day on")
      ->check(date_check)
      ->needs(report_option);
  app.add_option("--to", filter.to_date, "report: up to this day")
      ->check(date_check)
      ->needs(report_option);
  app.add_flag("--page-per-student", page_per_student, "report: in print, a page per student")
      ->needs(report_option);
  std::optional<std::string> history_server;
  bool from_server = false;
  std::string class_filter;
  app.add_option("--history-server", history_server,
                 "the school-wide history store (a libpq connection string)")
      ->type_name("CONNINFO");
  auto* from_server_flag =
      app.add_flag("--from-server", from_server,
                   "report: the whole school's history from the history server")
          ->needs(report_option);
  app.add_option("--class-filter", class_filter,
                 "report from the server: only class folders whose name contains TEXT")
      ->type_name("TEXT")
      ->needs(from_server_flag);
  app.set_version_flag("--version", DRILL_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  const drillkit::ClassFolderSources settings = drillkit::class_folder_sources(class_folder);
  const std::filesystem::path folder = file.empty()
                                           ? drillkit::resolve_class_folder(settings).folder
                                           : std::filesystem::path(file).parent_path();
  if (!report_file.empty()) {
    // The history lives beside the class file, and the whole school's on the server.
    ReportSource source{drillkit::history_file_in(folder), "", class_filter};
    if (from_server) {
      source.server = history_store::history_server_setting(
          history_server, settings.user_config_text, settings.system_config_text);
      if (source.server.empty()) {
        std::cerr << "--from-server: no history server is set (--history-server or "
                     "history_server = ... in drilltutors.conf)\n";
        return 2;
      }
    }
    return write_report(source, report_file, filter, page_per_student);
  }
  if (file.empty()) file = drillkit::class_file_in(folder).string();
  return write_listing(file, csv);
}

// A process of its own on the desktop; the browser's one image links every program and
// calls students_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return students_main(argc, argv);
}
#endif
