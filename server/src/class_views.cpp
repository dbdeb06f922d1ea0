/*
 * Builds a class's downloads by turning store rows into the class file's own record text and
 * passing that to the listing and report code. The table and CSV read each row back from this
 * text, so they show what a class file would hold.
 */
#include "class_views.h"

#include <sstream>

#include "drillkit/student_file.h"
#include "drillkit/utf8_text.h"
#include "listing_csv.h"
#include "listing_table.h"
#include "report_html.h"

namespace school_server {
std::string student_record_text(const StudentRecord& student) {
  drillkit::ScoreTable table{};
  for (int program = 1; program <= 4; ++program)
    for (int level = 1; level <= 2; ++level) {
      // The slots lie flat, as pairs of tries and right answers, while the table counts programs
      // and levels from 1. Program 3, level 2 gives slot 5, so its tries are slots[10] and its
      // right answers slots[11].
      const std::size_t slot = static_cast<std::size_t>(2 * (program - 1) + (level - 1));
      table[program][level][drillkit::item_tries] =
          static_cast<std::int16_t>(student.slots[2 * slot]);
      table[program][level][drillkit::item_right] =
          static_cast<std::int16_t>(student.slots[2 * slot + 1]);
    }
  return drillkit::student_record(drillkit::utf8_to_cp437(student.student.last_name),
                                  drillkit::utf8_to_cp437(student.student.first_name), table);
}

std::string class_file_bytes(const std::vector<StudentRecord>& students) {
  std::string bytes;
  for (const StudentRecord& student : students) bytes += student_record_text(student);
  return bytes;
}

std::string score_digits(const ScoreSlots& slots) {
  // Makes a record with empty names and cuts off the two fixed-width name fields, leaving the
  // scores.
  return student_record_text({{}, slots})
      .substr(drillkit::last_name_width + drillkit::first_name_width);
}

std::string class_table(const std::string& class_name, const std::vector<StudentRecord>& students,
                        TableForm form) {
  std::ostringstream out;
  if (form == TableForm::csv) {
    students::write_csv_header(out);
    // Rows are numbered from 1 in the order given, here and in the text table.
    int number = 0;
    for (const StudentRecord& student : students)
      students::write_csv_row(out,
                              drillkit::listed_student(++number, student_record_text(student)));
    return out.str();
  }
  students::TableWriter table(out, class_name, {students.size(), 0}, false);
  int number = 0;
  for (const StudentRecord& student : students)
    table.add(drillkit::listed_student(++number, student_record_text(student)));
  table.finish();
  return out.str();
}

std::string class_report_page(const std::string& class_name, const std::vector<std::string>& lines,
                              const students::ReportFilter& filter) {
  drillkit::HistoryReading reading;
  for (const std::string& line : lines) {
    // A line that cannot be parsed is counted, not dropped silently, so the count reaches the
    // report along with the entries.
    if (auto entry = drillkit::parse_history_line(line))
      reading.entries.push_back(std::move(*entry));
    else
      ++reading.damaged_lines;
  }
  const students::ReportPage page{class_name + " on the school server",
                                  students::filter_words(filter), false, class_name,
                                  students::time_now()};
  std::ostringstream html;
  students::write_report_html(html, students::make_class_report(reading, filter), page);
  return html.str();
}

}  // namespace school_server
