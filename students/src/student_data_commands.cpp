/*
 * Carries out the export or the deletion of one student's data and says on stderr what was done.
 * The names given are first turned into record names for the class folder; drillkit then does the
 * work and returns counts, from which the closing sentence is built, or nothing, in which case its
 * error text is printed and the status is 1.
 */
#include "student_data_commands.h"

#include <iostream>

#include "drillkit/screen_text.h"
#include "drillkit/student_data.h"

namespace students {
namespace {

std::string counted(std::int64_t count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// "1 record, 250 history lines and the class list's entry"
std::string what_is_kept(const drillkit::StudentDataCounts& counts) {
  std::string words = counted(counts.records, "record", "records") + ", " +
                      counted(counts.history_lines, "history line", "history lines");
  words += counts.listed ? " and the class list's entry" : ", not on the class list";
  return words;
}

std::string shown(const drillkit::RecordNames& student) {
  return drillkit::cp437_to_utf8(student.first_name + " " + student.last_name);
}

std::string damaged_note(const drillkit::StudentDataCounts& counts) {
  // The note goes inside the sentence, before its full stop, and is empty when no line is damaged.
  if (counts.damaged_lines == 0) return {};
  return " (" + counted(counts.damaged_lines, "damaged history line", "damaged history lines") +
         " cannot be read and stay as they are)";
}

}  // namespace

std::optional<int> run_student_data_request(const StudentDataRequest& request,
                                            const std::filesystem::path& class_folder) {
  // An export goes first if both lists are filled. The order is last name, first name, and for an
  // export the file; the command line's expected(3) and expected(2) ensure that these entries
  // exist.
  const std::vector<std::string>& names =
      request.export_student.empty() ? request.delete_student : request.export_student;
  if (names.empty()) return std::nullopt;
  const drillkit::RecordNames student =
      drillkit::requested_student(class_folder, names[0], names[1]);
  std::string error;
  if (!request.export_student.empty()) {
    const auto counts =
        drillkit::export_student_data(class_folder, student, request.export_student[2], error);
    if (!counts) {
      std::cerr << error << '\n';
      return 1;
    }
    std::cerr << "Wrote what is kept about " << shown(student) << " to "
              << request.export_student[2] << ": " << what_is_kept(*counts) << damaged_note(*counts)
              << ".\n";
    return 0;
  }
  const auto counts = drillkit::delete_student_data(class_folder, student, error);
  if (!counts) {
    std::cerr << error << '\n';
    return 1;
  }
  std::cerr << "Removed " << shown(student) << ": " << what_is_kept(*counts)
            << damaged_note(*counts) << ".\n";
  return 0;
}

}  // namespace students
