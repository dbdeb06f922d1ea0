#pragma once
// The class list: the students of a class as the teacher keeps them, which the launcher
// offers to pick from. It lives beside the class file as CLASSLIST.CSV (its format is in
// docs/class-list.md); a device joined to a school server keeps the server's roster there.
//
// Each student has the names the list shows and the short forms the class file keeps (its
// record holds 15 letters of a last name and 7 of a first): the short forms must differ
// between any two students, whatever the letters' case, so that no two students of a class
// ever share a record.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

inline constexpr std::string_view class_list_file_name = "CLASSLIST.CSV";
// The longest name the list shows, in characters: a first and a last name fit on one line
// of the launcher's screen.
inline constexpr std::size_t listed_name_max_characters = 30;

struct ListedStudent {
  // UTF-8 throughout.
  std::string first_name;  // as the list shows it
  std::string last_name;
  std::string record_first_name;  // the short form the class file keeps: at most 7 characters
  std::string record_last_name;   // at most 15
  std::string pin_hash;           // the PIN's stored hash (pin_hash.h); empty: none set yet

  bool operator==(const ListedStudent&) const = default;
};

struct ClassList {
  bool pins = false;  // each student types a PIN after picking their name
  std::vector<ListedStudent> students;

  bool operator==(const ClassList&) const = default;
};

// One thing wrong with a list, for the teacher: a sentence, and the students it is about
// (two for a shared record, the later one first).
struct ClassListFault {
  std::vector<std::size_t> students;
  std::string text;
};

// The short form that the class file makes of a name when none is given: the name cut to
// `width` characters.
std::string default_short_form(std::string_view name, std::size_t width);
// The names the record keeps, in code page 437 as the hand-over carries them.
std::string record_first_name(const ListedStudent& student);
std::string record_last_name(const ListedStudent& student);

// Every fault of the list: names missing, too long, without a letter or not text; short
// forms longer than the record keeps or with characters a typed name cannot have; two
// students with the same short forms; a PIN hash that is not one.
std::vector<ClassListFault> class_list_faults(const ClassList& list);

// Adds the student, with the default short forms where none is given. Empty when added;
// else why not (a fault of the student's own names, or the other student it would share a
// record with, and a short first name that would do), and the list stays as it was.
std::string add_to_class_list(ClassList& list, ListedStudent student);

// The student whose record has these names (code page 437, as the record keeps them), or
// nothing.
const ListedStudent* find_listed_student(const ClassList& list, std::string_view record_last,
                                         std::string_view record_first);
// Takes the student with these record names off the list; false when none is on it.
bool remove_from_class_list(ClassList& list, std::string_view record_last,
                            std::string_view record_first);

// The list as the file's text, and the file's text read back.
std::string class_list_text(const ClassList& list);
struct ClassListReading {
  ClassList list;  // the students that can be used
  // Everything that was left out and why, "line 4: ...": rows that cannot be read and
  // students with a fault (both students of a shared record).
  std::vector<std::string> faults;
  // Of those, the students left out for a fault (both of a shared record), as the file has
  // them, so that the teacher can be offered them to mend; and the faults that are about no
  // student (a first line without the columns, a quote never closed).
  std::vector<ListedStudent> left_out;
  std::vector<std::string> unreadable;
};
// Reads a list that a teacher wrote in a spreadsheet as well as one the programs wrote: the
// first line names the columns (first_name and last_name, and may name record_first_name,
// record_last_name and pin_hash; case, blanks and underscores in the names do not matter,
// other columns are ignored); a pin_hash column means the class uses PINs.
ClassListReading read_class_list_text(std::string_view text);

// The class list in a class folder.
std::filesystem::path class_list_in(const std::filesystem::path& folder);
// Reads the list file; nothing when there is none. `error` says why a list that is there
// cannot be read (not a regular file, too long, not CSV); empty when it was read.
std::optional<ClassListReading> read_class_list(const std::filesystem::path& file,
                                                std::string& error);
// Writes the list in place of the file, whole or not at all; refuses a list with a fault, and
// one longer than read_class_list reads.
// Empty on success, else a message that names the file and says why not.
std::string write_class_list(const std::filesystem::path& file, const ClassList& list);

}  // namespace drillkit
