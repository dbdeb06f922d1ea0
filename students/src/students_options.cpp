#include "students_options.h"

#include <CLI/CLI.hpp>

#include "drillkit/answer_history.h"
#include "drillkit/program_name.h"

namespace students {

std::optional<int> parse_students_options(int argc, char** argv, StudentsOptions& options) {
  const std::string program = drillkit::started_name(argc, argv, "students");
  CLI::App app{
      "Lists the student record file: each student's tries, right answers and status "
      "for every tutor and level.",
      program};
  app.add_option("FILE", options.file,
                 "the student record file (default: STUDENTS.DAT in the class folder)");
  app.add_option("--class-folder", options.class_folder,
                 "the folder of the class file STUDENTS.DAT")
      ->type_name("DIR");
  app.add_flag("--csv", options.csv, "write CSV for a spreadsheet instead of the table");
  const CLI::Validator date_check(
      [](std::string& text) {
        return drillkit::is_stamp_date(text) ? std::string{} : "must be a date YYYY-MM-DD";
      },
      "YYYY-MM-DD");
  auto* report_option =
      app.add_option("--report", options.report_file,
                     "write the class report from the answer history as a web page")
          ->type_name("FILE.html");
  app.add_option("--student", options.filter.student,
                 "report: only this student (\"First Last\", or the last name)")
      ->needs(report_option);
  app.add_option("--from", options.filter.from_date, "report: from this day on")
      ->check(date_check)
      ->needs(report_option);
  app.add_option("--to", options.filter.to_date, "report: up to this day")
      ->check(date_check)
      ->needs(report_option);
  app.add_flag("--page-per-student", options.page_per_student,
               "report: in print, a page per student")
      ->needs(report_option);
  app.add_option("--history-server", options.history_server,
                 "the school-wide history store (a libpq connection string)")
      ->type_name("CONNINFO");
  auto* from_server_flag =
      app.add_flag("--from-server", options.from_server,
                   "report: the whole school's history from the history server")
          ->needs(report_option);
  app.add_option("--class-filter", options.class_filter,
                 "report from the server: only class folders whose name contains TEXT")
      ->type_name("TEXT")
      ->needs(from_server_flag);
  app.set_version_flag("--version", program + " " + DRILL_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;
  }
  return std::nullopt;
}

}  // namespace students
