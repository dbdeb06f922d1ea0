// The class list as CSV text: what the programs write, and what a teacher's spreadsheet
// writes.

#include <algorithm>
#include <array>
#include <cctype>
#include <set>

#include "drillkit/class_list.h"
#include "drillkit/csv_text.h"
#include "drillkit/student_file.h"
#include "trimmed_text.h"

namespace drillkit {
namespace {

// The values index column_names and the column positions found in a header, and their order is the
// order in which fields are written. pin_hash has to stay the last real column, because
// class_list_text leaves it out by dropping the end of the header.
enum Column { first_name, last_name, record_first, record_last, pin_hash, column_count };
constexpr std::array<std::string_view, column_count> column_names = {
    "first_name", "last_name", "record_first_name", "record_last_name", "pin_hash"};

// A column's name as a spreadsheet's header may spell it: "First name", "FIRST_NAME" and
// "first-name" are all first_name.
std::string column_key(std::string_view name) {
  // Drops everything but letters and digits and lowers the case, so "First_Name" and "first name"
  // both give "firstname". The casts matter: isalnum and tolower are undefined for a negative
  // char, which a byte of an accented letter can be.
  std::string key;
  for (char c : name)
    if (std::isalnum(static_cast<unsigned char>(c)) != 0)
      key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

std::string line_prefix(int line) {
  return "line " + std::to_string(line) + ": ";
}

}  // namespace

std::string class_list_text(const ClassList& list) {
  std::vector<std::string> header(column_names.begin(), column_names.end());
  // Header and rows must lose the column together. A reader then finds no pin_hash column and sets
  // pins to false.
  if (!list.pins) header.pop_back();
  std::string text = csv_line(header, FormulaGuard::none);
  for (const ListedStudent& student : list.students) {
    std::vector<std::string> fields{student.first_name, student.last_name,
                                    student.record_first_name, student.record_last_name};
    if (list.pins) fields.push_back(student.pin_hash);
    text += csv_line(fields, FormulaGuard::none);
  }
  return text;
}

ClassListReading read_class_list_text(std::string_view text) {
  ClassListReading reading;
  const CsvReading csv = read_csv(text, csv_separator(text));
  // A CSV fault doesn't end the reading: the records completed before it are still taken in.
  if (!csv.fault.empty()) reading.unreadable.push_back(csv.fault);
  if (csv.records.empty()) {
    reading.faults = reading.unreadable;
    return reading;
  }

  std::array<std::optional<std::size_t>, column_count> at{};
  const CsvRecord& header = csv.records.front();
  // Columns may stand in any order and unknown ones are passed over. If a name occurs twice, the
  // first column with it counts.
  for (std::size_t i = 0; i < header.fields.size(); ++i)
    for (std::size_t column = 0; column < column_count; ++column)
      if (column_key(header.fields[i]) == column_key(column_names[column]) && !at[column])
        at[column] = i;
  if (!at[first_name] || !at[last_name]) {
    // Put ahead of a CSV fault found earlier, as this one stops the whole list.
    reading.unreadable.insert(reading.unreadable.begin(),
                              line_prefix(header.line) +
                                  "the first line must name the columns, first_name and last_name "
                                  "among them");
    reading.faults = reading.unreadable;
    return reading;
  }

  ClassList all;
  all.pins = at[pin_hash].has_value();
  // Runs parallel to all.students. Empty rows and line breaks inside quotes keep a student's index
  // from giving the line number.
  std::vector<int> lines;
  for (auto record = csv.records.begin() + 1; record != csv.records.end(); ++record) {
    // A row shorter than the header gives empty text for the columns it lacks.
    auto field = [&](Column column) {
      return at[column] && *at[column] < record->fields.size()
                 ? std::string(trimmed(record->fields[*at[column]], " \t"))
                 : std::string{};
    };
    ListedStudent student{field(first_name), field(last_name), field(record_first),
                          field(record_last), field(pin_hash)};
    // Tested before the short forms are filled in, so that only what the row itself held decides.
    if (student == ListedStudent{}) continue;  // a spreadsheet's empty row
    if (student.record_first_name.empty())
      student.record_first_name = default_short_form(student.first_name, first_name_width);
    if (student.record_last_name.empty())
      student.record_last_name = default_short_form(student.last_name, last_name_width);
    all.students.push_back(std::move(student));
    lines.push_back(record->line);
  }

  reading.faults = reading.unreadable;
  std::set<std::size_t> left_out;
  for (const ClassListFault& fault : class_list_faults(all)) {
    // Each fault must name at least one student by index in `all`. One that names students 2 and
    // 5, in that order, is reported at the line of student 2 and leaves both out.
    reading.faults.push_back(line_prefix(lines[fault.students.front()]) + fault.text);
    left_out.insert(fault.students.begin(), fault.students.end());
  }
  reading.list.pins = all.pins;
  for (std::size_t i = 0; i < all.students.size(); ++i)
    (left_out.contains(i) ? reading.left_out : reading.list.students)
        .push_back(std::move(all.students[i]));
  return reading;
}

}  // namespace drillkit
