#pragma once
// The teacher's view's changes to the class list (docs/class-list.md): each one reads the list
// file, changes the list with the class list's own routines and writes it back whole, so that
// the page keeps no rule of the list of its own. Every student the list leaves out or a change
// cannot take comes back to the teacher to mend, never dropped unseen.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/class_list.h"

namespace drillkit {

struct ClassListEdit {
  bool written = false;  // the list file was replaced
  // What was done, or why nothing was, in a teacher's words.
  std::string message;
  ClassList list;  // the list as the file holds it now
  // Why students were left out: the file's own lines that cannot be used, an import's, or
  // the student an addition refused.
  std::vector<std::string> faults;
  // Those students (their short forms filled in), for the teacher to mend and add.
  std::vector<ListedStudent> left_out;
};

// The list in the file as it is (none yet: an empty list without PINs).
ClassListEdit shown_class_list(const std::filesystem::path& file);

// Adds the student; short forms left empty are made from the names.
ClassListEdit add_listed_student(const std::filesystem::path& file, ListedStudent student);

// Adds the students of a teacher's CSV file (names and short forms, never PINs). A student
// whose names are on the list already, whatever their case, is passed over unless the file
// gives them other short forms than the list's, so that the same file taken twice adds
// nothing; every other that cannot be added is left out with why. The messages name the file
// `imported_name`.
ClassListEdit import_class_list(const std::filesystem::path& file,
                                const std::filesystem::path& imported,
                                const std::string& imported_name);

// The student is named by the short forms the record keeps (UTF-8, as the list has them).
ClassListEdit remove_listed_student(const std::filesystem::path& file, std::string_view record_last,
                                    std::string_view record_first);

// PINs on or off for the class; off forgets every PIN.
ClassListEdit switch_class_pins(const std::filesystem::path& file, bool on);

// Keeps `pin_hash` (a stored hash, pin_hash.h, made where the PIN was typed) as the student's.
ClassListEdit set_listed_pin_hash(const std::filesystem::path& file, std::string_view record_last,
                                  std::string_view record_first, std::string pin_hash);

}  // namespace drillkit
