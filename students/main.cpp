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
#include "drillkit/school_server_setting.h"
#include "drillkit/student_file.h"
#include "drillkit/whole_file.h"
#include "history_store/teacher_session.h"
#include "listing_csv.h"
#include "listing_table.h"
#include "password_entry.h"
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

// Where the report's history comes from: the class folder's file, or the school server.
struct ReportSource {
  std::filesystem::path history_file;
  std::string server;        // empty: the file
  std::string ca_file;       // with the server: the school's own certificate authority
  std::string teacher;       // with the server: whose classes
  std::string class_filter;  // with the server: only classes whose name contains this
};

// The history of the teacher's classes on the server, each line named with its class so that
// two classes' students of one name stay apart.
std::optional<drillkit::HistoryReading> read_server_history(const ReportSource& source,
                                                            std::string& error) {
  const auto password =
      students::read_password("Password of " + source.teacher + " on " + source.server + ": ");
  if (!password) {
    error = "--from-server: no password was given";
    return std::nullopt;
  }
  history_store::TeacherSession session{source.server, source.ca_file};
  if (error = session.log_in(source.teacher, *password); !error.empty()) return std::nullopt;
  const auto classes = session.classes(error);
  if (!classes) return std::nullopt;
  drillkit::HistoryReading reading;
  for (const history_store::ServerClass& one : *classes) {
    if (one.name.find(source.class_filter) == std::string::npos) continue;
    const auto text = session.class_history(one.id, error);
    if (!text) return std::nullopt;
    drillkit::HistoryReading lines = drillkit::read_history_text(*text);
    reading.damaged_lines += lines.damaged_lines;
    for (drillkit::HistoryEntry& entry : lines.entries) {
      entry.class_folder = one.name;
      reading.entries.push_back(std::move(entry));
    }
  }
  return reading;
}

std::optional<drillkit::HistoryReading> read_report_history(const ReportSource& source,
                                                            std::string& error) {
  if (source.server.empty()) return drillkit::read_history_file(source.history_file, error);
  auto reading = read_server_history(source, error);
  if (!reading) error = "school server: " + error;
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
          : "the school server, " + source.teacher + "'s " +
                (source.class_filter.empty()
                     ? std::string("classes")
                     : "classes with \"" + source.class_filter + "\" in their name");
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
  std::optional<std::string> from_server;
  std::string teacher;
  std::string class_filter;
  auto* from_server_option =
      app.add_option("--from-server", from_server,
                     "report: the teacher's classes on the school server (default: the "
                     "history_server setting); the password is asked for, or read as one "
                     "line from standard input")
          ->type_name("[URL]")
          ->expected(0, 1)
          ->needs(report_option);
  app.add_option("--teacher", teacher, "report from the server: the teacher's login name")
      ->type_name("NAME")
      ->needs(from_server_option);
  app.add_option("--class-filter", class_filter,
                 "report from the server: only classes whose name contains TEXT")
      ->type_name("TEXT")
      ->needs(from_server_option);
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
    ReportSource source{drillkit::history_file_in(folder), "", "", teacher, class_filter};
    if (from_server) {
      const drillkit::SchoolServerSetting setting = drillkit::school_server_setting(
          {*from_server, {}}, settings.user_config_text, settings.system_config_text);
      std::string fault = drillkit::school_server_address_fault(setting.address);
      if (setting.address.empty())
        fault =
            "no school server is given (--from-server URL, or history_server = ... in "
            "drilltutors.conf)";
      else if (teacher.empty())
        fault = "--teacher NAME is needed: the report reads the classes of one teacher";
      if (!fault.empty()) {
        std::cerr << "--from-server: " << fault << '\n';
        return 2;
      }
      source.server = setting.address;
      source.ca_file = setting.ca_file;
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
