#pragma once
// The command line of `students`: what the teacher asked for, as plain values. Its options
// are defined in one unit of their own, the only one of the program that sees the
// command-line library.

#include <optional>
#include <string>

#include "class_list_commands.h"
#include "class_report.h"
#include "student_data_commands.h"

namespace students {

struct StudentsOptions {
  std::string file;  // empty: STUDENTS.DAT in the class folder
  std::optional<std::string> class_folder;
  bool csv = false;
  std::string report_file;  // empty: list the class file instead of writing the report
  ReportFilter filter;
  bool page_per_student = false;
  // The school server's address, empty for the history_server setting; nullopt: the class
  // folder's history.
  std::optional<std::string> from_server;
  std::string teacher;
  std::string class_filter;
  std::string class_name;  // the report's title: the class; empty: the class folder
  ClassListRequest class_list;
  StudentDataRequest student_data;
};

// Parses argv into `options`; returns the exit status when the program must end at once
// (--help, --version: 0, on stdout; a bad command line: 2, with the message on stderr).
std::optional<int> parse_students_options(int argc, char** argv, StudentsOptions& options);

}  // namespace students
