// students: the teacher's view of the student record file, as a table or as CSV.

#include <unistd.h>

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
#include "listing_table.h"
#include "report_html.h"
#include "students_options.h"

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
  students::StudentsOptions options;
  if (auto status = students::parse_students_options(argc, argv, options)) return *status;

  const drillkit::ClassFolderSources settings =
      drillkit::class_folder_sources(options.class_folder);
  const std::filesystem::path folder = options.file.empty()
                                           ? drillkit::resolve_class_folder(settings).folder
                                           : std::filesystem::path(options.file).parent_path();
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
  std::string error;
  const auto listing = drillkit::list_students(options.file, error);
  if (!listing) {
    std::cerr << error << '\n';
    return 1;
  }
  if (options.csv)
    students::write_csv(std::cout, *listing);
  else
    students::write_table(std::cout, options.file, *listing, colour_wanted());
  std::cout.flush();
  report_damage(options.file, *listing);
  return 0;
}

// A process of its own on the desktop; the browser's one image links every program and
// calls students_main from its own main instead.
#ifndef DRILL_ONE_IMAGE
int main(int argc, char** argv) {
  return students_main(argc, argv);
}
#endif
