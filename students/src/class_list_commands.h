#pragma once
// The teacher's options for the class list (docs/class-list.md): show it, add students one by
// one or from a spreadsheet's CSV, take one off, turn PINs on or off and set a student's PIN.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace students {

struct ClassListRequest {
  bool show = false;                       // --class-list
  std::vector<std::string> add;            // --add-student LAST FIRST
  std::optional<std::string> short_first;  // --short-first NAME, with --add-student
  std::optional<std::string> short_last;   // --short-last NAME, with --add-student
  std::string import_file;                 // --import-students FILE.csv
  std::vector<std::string> remove;         // --remove-student LAST FIRST
  std::optional<std::string> pins;         // --pins on|off
  std::vector<std::string> set_pin;        // --set-pin LAST FIRST
};

// Carries out the request on the class folder's list, with messages on stdout (what was done)
// and stderr (what was not); the exit status, or nothing when the request asks for nothing.
// A PIN is read from standard input, never from the command line (see read_pin).
std::optional<int> run_class_list_request(const ClassListRequest& request,
                                          const std::filesystem::path& class_folder);

}  // namespace students
