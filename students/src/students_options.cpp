/*
 * Defines the command line of the program with CLI11 and fills a plain options struct from it.
 * Each option is bound to a field by reference, so parsing writes straight into the caller's
 * struct, and a field whose option is absent keeps its default. Rules about which options go
 * together are declared on the options themselves, which is why some of the returned pointers are
 * kept. Parsing comes last, after every option and rule is in place.
 */
#include "students_options.h"

#include "cli11_app.h"
#include "drillkit/answer_history.h"
#include "drillkit/program_name.h"

namespace students {

namespace {

// The class list's options (class_list_commands.h).
void add_class_list_options(CLI::App& app, ClassListRequest& request) {
  const std::string group = "Class list (CLASSLIST.CSV in the class folder)";
  auto* show_flag =
      app.add_flag("--class-list", request.show, "show the class list that the launcher offers")
          ->group(group);
  // expected(2) takes two words, the last name before the first, so a name with a blank in it has
  // to be quoted. The pointer is kept for the two short-name options, which are refused without
  // this one.
  auto* add_option = app.add_option("--add-student", request.add, "add a student to the class list")
                         ->expected(2)
                         ->type_name("LAST FIRST")
                         ->group(group);
  app.add_option("--short-first", request.short_first,
                 "with --add-student: the first name as the record keeps it (7 letters)")
      ->needs(add_option)
      ->group(group);
  app.add_option("--short-last", request.short_last,
                 "with --add-student: the last name as the record keeps it (15 letters)")
      ->needs(add_option)
      ->group(group);
  auto* import_option =
      app.add_option("--import-students", request.import_file,
                     "add every student of a CSV file with first_name and last_name columns")
          ->type_name("FILE.csv")
          ->group(group);
  auto* remove_option = app.add_option("--remove-student", request.remove,
                                       "take a student off the class list (their results stay)")
                            ->expected(2)
                            ->type_name("LAST FIRST")
                            ->group(group);
  // IsMember compares exactly, so "ON" is refused while parsing and the code that uses the request
  // sees "on" or "off" when the option was given.
  auto* pins_option = app.add_option("--pins", request.pins,
                                     "on: each student types a PIN after picking their name")
                          ->check(CLI::IsMember({"on", "off"}))
                          ->type_name("on|off")
                          ->group(group);
  auto* set_pin_option =
      app.add_option("--set-pin", request.set_pin,
                     "set a student's PIN, read from standard input (asked twice at a terminal)")
          ->expected(2)
          ->type_name("LAST FIRST")
          ->group(group);
  const std::vector<CLI::Option*> requests{show_flag,     add_option,  import_option,
                                           remove_option, pins_option, set_pin_option};
  // Only one of these requests may be given per run. A new class list request belongs in this
  // vector too, or it could be combined with the others. The test for `one != other` is needed
  // because CLI11 throws when an option is made to exclude itself.
  for (CLI::Option* one : requests)
    for (CLI::Option* other : requests)
      if (one != other) one->excludes(other);
}

}  // namespace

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
  // A CLI11 validator returns an empty string to accept a value, and any other text is the error
  // message. The second argument is what the help shows for the value.
  const CLI::Validator date_check(
      [](std::string& text) {
        return drillkit::is_stamp_date(text) ? std::string{} : "must be a date YYYY-MM-DD";
      },
      "YYYY-MM-DD");
  // The pointer anchors the report's options below: each of them needs it, so `--from 2026-03-01`
  // without `--report` is a command line error instead of being silently ignored.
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
  app.add_option("--class-name", options.class_name,
                 "report: the class's name for the title (default: the class folder)")
      ->type_name("TEXT")
      ->needs(report_option);
  app.add_flag("--page-per-student", options.page_per_student,
               "report: in print, a page per student")
      ->needs(report_option);
  // expected(0, 1) allows the option with or without a URL. A following word that is not an option
  // is taken as the URL, so a FILE argument should not come right after a bare `--from-server`.
  auto* from_server_option =
      app.add_option("--from-server", options.from_server,
                     "report: the teacher's classes on the school server (default: the "
                     "history_server setting); the password is asked for, or read as one "
                     "line from standard input")
          ->type_name("[URL]")
          ->expected(0, 1)
          ->needs(report_option);
  // Needing the server option also brings in `--report`, since that one needs it in turn.
  app.add_option("--teacher", options.teacher, "report from the server: the teacher's login name")
      ->type_name("NAME")
      ->needs(from_server_option);
  app.add_option("--class-filter", options.class_filter,
                 "report from the server: only classes whose name contains TEXT, in any case")
      ->type_name("TEXT")
      ->needs(from_server_option);
  add_class_list_options(app, options.class_list);
  const std::string data_group = "A student's data on request";
  auto* export_option =
      app.add_option("--export-student", options.student_data.export_student,
                     "write everything kept about the student (records, history lines, the "
                     "class list's entry) as JSON into FILE, readable by its owner only")
          ->expected(3)
          ->type_name("LAST FIRST FILE")
          ->group(data_group);
  app.add_option("--delete-student", options.student_data.delete_student,
                 "remove the student's records, history lines and class list entry")
      ->expected(2)
      ->type_name("LAST FIRST")
      ->group(data_group)
      ->excludes(export_option);
  app.set_version_flag("--version", program + " " + DRILL_VERSION);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 throws for --help and --version as well as for real errors. app.exit prints the right
    // text and returns 0 for the first two; its various error codes all become 2.
    return app.exit(e) == 0 ? 0 : 2;
  }
  return std::nullopt;
}

}  // namespace students
