// students: the teacher's view of the student record file, as a table or as CSV.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "class_list_commands.h"
#include "class_report.h"
#include "drillkit/answer_history.h"
#include "drillkit/class_folder.h"
#include "drillkit/file_name_text.h"
#include "drillkit/replaced_file.h"
#include "drillkit/school_server_setting.h"
#include "drillkit/student_file.h"
#include "history_store/teacher_session.h"
#include "listing_csv.h"
#include "listing_damage.h"
#include "listing_table.h"
#include "report_html.h"
#include "secret_input.h"
#include "students_options.h"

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
          table.emplace(std::cout, drillkit::file_name_text(file), shape, colour_wanted());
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
  std::cerr << damage.messages(drillkit::file_name_text(file), shape);
  return 0;
}

// Where the report's history comes from: the class folder's file, or the school server.
struct ReportSource {
  std::filesystem::path history_file;
  std::string server;        // empty: the file
  std::string ca_file;       // with the server: the school's own certificate authority
  std::string teacher;       // with the server: whose classes
  std::string class_filter;  // with the server: only classes whose name contains this
};

// The history of the teacher's classes on the server, handed to the maker class by class, each
// entry named with its class so that two classes' students of one name stay apart.
std::optional<drillkit::HistoryTally> read_server_history(const ReportSource& source,
                                                          students::ClassReportMaker& maker,
                                                          std::string& error) {
  const auto password =
      students::read_secret_line("Password of " + source.teacher + " on " + source.server + ": ");
  if (!password) {
    error = "--from-server: no password was given";
    return std::nullopt;
  }
  history_store::TeacherSession session{source.server, source.ca_file};
  if (error = session.log_in(source.teacher, *password); !error.empty()) return std::nullopt;
  const auto classes = session.classes(error);
  if (!classes) return std::nullopt;
  drillkit::HistoryTally tally;
  for (const history_store::ServerClass& one : *classes) {
    if (students::folded(one.name).find(students::folded(source.class_filter)) == std::string::npos)
      continue;
    const auto text = session.class_history(one.id, error);
    if (!text) return std::nullopt;
    const drillkit::HistoryTally read =
        drillkit::read_history_text(*text, [&](drillkit::HistoryEntry&& entry) {
          entry.class_folder = one.name;
          maker.add(entry);
        });
    tally.entries += read.entries;
    tally.damaged_lines += read.damaged_lines;
  }
  return tally;
}

// Hands every entry of the report's history to the maker as it is read; what the reading
// counted, or nullopt with `error` set.
std::optional<drillkit::HistoryTally> read_report_history(const ReportSource& source,
                                                          students::ClassReportMaker& maker,
                                                          std::string& error) {
  if (source.server.empty())
    return drillkit::read_history_file(
        source.history_file, [&](drillkit::HistoryEntry&& entry) { maker.add(entry); }, error);
  auto tally = read_server_history(source, maker, error);
  if (!tally) error = "school server: " + error;
  return tally;
}

// Writes the class report into `report_file`, readable by its owner alone as it holds
// children's results; the exit status.
int write_report(const ReportSource& source, const std::string& report_file,
                 const students::ReportFilter& filter, bool page_per_student,
                 const std::string& class_name) {
  std::string error;
  students::ClassReportMaker maker(filter);
  const auto tally = read_report_history(source, maker, error);
  if (!tally) {
    std::cerr << error << '\n';
    return 1;
  }
  const std::string source_name =
      source.server.empty()
          ? drillkit::file_name_text(source.history_file)
          : "the school server, " + source.teacher + "'s " +
                (source.class_filter.empty()
                     ? std::string("classes")
                     : "classes with \"" + source.class_filter + "\" in their name");
  students::ReportPage page{source_name, students::filter_words(filter), page_per_student,
                            class_name, students::time_now()};
  if (page.class_name.empty()) page.class_name = source_name.substr(std::string("the ").size());
  drillkit::FileReplacement replacement(report_file);
  {
    drillkit::ReplacementStream html(replacement);
    students::write_report_html(html, maker.finish(*tally), page);
  }
  if (const std::string fault = replacement.commit(0600); !fault.empty()) {
    std::cerr << fault << "\n";
    return 1;
  }
  if (tally->damaged_lines > 0)
    std::cerr << source_name << ": " << tally->damaged_lines << " damaged lines skipped\n";
  return 0;
}

}  // namespace

int students_main(int argc, char** argv) {
  students::StudentsOptions options;
  if (auto status = students::parse_students_options(argc, argv, options)) return *status;

  const drillkit::ClassFolderSources settings =
      drillkit::class_folder_sources(options.class_folder);
  const std::filesystem::path folder = options.file.empty()
                                           ? drillkit::resolve_class_folder(settings).folder
                                           : std::filesystem::path(options.file).parent_path();
  if (auto status = students::run_class_list_request(options.class_list, folder)) return *status;
  if (auto status = students::run_student_data_request(options.student_data, folder))
    return *status;
  if (!options.report_file.empty()) {
    // The history lives beside the class file, and the whole school's on the server.
    ReportSource source{drillkit::history_file_in(folder), "", "", options.teacher,
                        options.class_filter};
    if (options.from_server) {
      const drillkit::SchoolServerSetting setting =
          drillkit::school_server_setting({*options.from_server, {}}, settings.settings);
      std::string fault = drillkit::school_server_address_fault(setting.address);
      if (setting.address.empty())
        fault =
            "no school server is given (--from-server URL, or history_server = ... in "
            "drilltutors.conf)";
      else if (options.teacher.empty())
        fault = "--teacher NAME is needed: the report reads the classes of one teacher";
      if (!fault.empty()) {
        std::cerr << "--from-server: " << fault << '\n';
        return 2;
      }
      source.server = setting.address;
      source.ca_file = setting.ca_file;
    }
    // The class folder by its whole path, as the report's title names it.
    std::string class_name = options.class_name;
    if (class_name.empty() && !options.from_server)
      class_name =
          std::filesystem::absolute(folder.empty() ? "." : folder).lexically_normal().string();
    return write_report(source, options.report_file, options.filter, options.page_per_student,
                        class_name);
  }
  if (options.file.empty()) options.file = drillkit::class_file_in(folder).string();
  return write_listing(options.file, options.csv);
}

// A process of its own on the desktop; the browser's one image links every program and
// calls students_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return students_main(argc, argv);
}
#endif
