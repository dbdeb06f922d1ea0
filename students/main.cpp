// students: the teacher's view of the student record file, as a table or as CSV.

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "class_list_options.h"
#include "class_report.h"
#include "drillkit/answer_history.h"
#include "drillkit/class_folder.h"
#include "drillkit/program_name.h"
#include "drillkit/student_file.h"
#include "drillkit/whole_file.h"
#include "history_store/history_server.h"
#include "listing_csv.h"
#include "listing_table.h"
#include "report_html.h"

namespace {

// Damaged records and a torn tail go to stderr as well, where a script sees them.
void report_damage(const std::string& file, const drillkit::StudentListing& listing) {
  for (const drillkit::StudentEntry& entry : listing.entries)
    if (entry.damaged)
      std::cerr << file << ": record " << entry.record_number
                << " is damaged: its scores are not all digits\n";
  if (listing.torn_tail_bytes > 0)
    std::cerr << file << ": " << listing.torn_tail_bytes << " bytes after record "
              << listing.entries.size() << " are not a whole record\n";
}

// Where the report's history comes from: the class folder's file, or the school-wide store.
struct ReportSource {
  std::filesystem::path history_file;
  std::string server;        // empty: the file
  std::string class_filter;  // with the server: only class folders containing this
};

std::optional<drillkit::HistoryReading> read_report_history(const ReportSource& source,
                                                            std::string& error) {
  if (source.server.empty()) return drillkit::read_history_file(source.history_file, error);
  const auto lines = history_store::fetch_stored_lines(source.server, source.class_filter, error);
  if (!lines) {
    error = "history server: " + error;
    return std::nullopt;
  }
  drillkit::HistoryReading reading;
  for (const history_store::StoredLine& line : *lines) {
    auto entry = drillkit::parse_history_line(line.line);
    if (!entry) {
      ++reading.damaged_lines;
      continue;
    }
    entry->class_folder = line.class_folder;
    reading.entries.push_back(std::move(*entry));
  }
  return reading;
}

// Writes the class report into `report_file`; the exit status.
int write_report(const ReportSource& source, const std::string& report_file,
                 const students::ReportFilter& filter, bool page_per_student) {
  std::string error;
  const auto reading = read_report_history(source, error);
  if (!reading) {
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
  students::write_report_html(html, students::make_class_report(*reading, filter), page);
  if (const std::string fault = drillkit::write_whole_file(report_file, html.str());
      !fault.empty()) {
    std::cerr << report_file << ": cannot write: " << fault << "\n";
    return 1;
  }
  if (reading->damaged_lines > 0)
    std::cerr << source_name << ": " << reading->damaged_lines << " damaged lines skipped\n";
  return 0;
}

bool colour_wanted() {
  return ::isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
}

}  // namespace

int students_main(int argc, char** argv) {
  const std::string program = drillkit::started_name(argc, argv, "students");
  CLI::App app{
      "Lists the student record file: each student's tries, right answers and status "
      "for every tutor and level.",
      program};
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
  students::ClassListRequest list_request;
  students::add_class_list_options(app, list_request);
  app.set_version_flag("--version", program + " " + DRILL_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }

  const drillkit::ClassFolderSources settings = drillkit::class_folder_sources(class_folder);
  const std::filesystem::path folder = file.empty()
                                           ? drillkit::resolve_class_folder(settings).folder
                                           : std::filesystem::path(file).parent_path();
  if (auto status = students::run_class_list_request(list_request, folder)) return *status;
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
  std::string error;
  const auto listing = drillkit::list_students(file, error);
  if (!listing) {
    std::cerr << error << '\n';
    return 1;
  }
  if (csv)
    students::write_csv(std::cout, *listing);
  else
    students::write_table(std::cout, file, *listing, colour_wanted());
  std::cout.flush();
  report_damage(file, *listing);
  return 0;
}

// A process of its own on the desktop; the browser's one image links every program and
// calls students_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return students_main(argc, argv);
}
#endif
