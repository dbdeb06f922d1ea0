// students: the teacher's view of the student record file, as a table or as CSV.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "class_list_commands.h"
#include "class_report.h"
#include "drillkit/answer_history.h"
#include "drillkit/class_folder.h"
#include "drillkit/file_name_text.h"
#include "drillkit/student_file.h"
#include "drillkit/whole_file.h"
#include "history_store/history_server.h"
#include "listing_csv.h"
#include "listing_damage.h"
#include "listing_table.h"
#include "report_html.h"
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
          ? drillkit::file_name_text(source.history_file)
          : "the history server" +
                (source.class_filter.empty()
                     ? std::string(", every class folder")
                     : ", class folders with \"" + source.class_filter + "\" in their name");
  const students::ReportPage page{source_name, students::filter_words(filter), page_per_student};
  std::ostringstream html;
  students::write_report_html(html, maker.finish(*tally), page);
  if (const std::string fault = drillkit::write_whole_file(report_file, html.str());
      !fault.empty()) {
    std::cerr << drillkit::file_name_text(report_file) << ": cannot write: " << fault << "\n";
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
  if (!options.report_file.empty()) {
    // The history lives beside the class file, and the whole school's on the server.
    ReportSource source{drillkit::history_file_in(folder), "", options.class_filter};
    if (options.from_server) {
      source.server =
          history_store::history_server_setting(options.history_server, settings.settings);
      if (source.server.empty()) {
        std::cerr << "--from-server: no history server is set (--history-server or "
                     "history_server = ... in drilltutors.conf)\n";
        return 2;
      }
    }
    return write_report(source, options.report_file, options.filter, options.page_per_student);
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
