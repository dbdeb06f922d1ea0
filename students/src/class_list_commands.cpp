/*
 * Carries out one teacher's request on the class list per call: shows it, or makes a single kind
 * of change to it. Every change takes the same path: list_to_change loads the whole list into
 * memory, the action alters that copy, and written saves it and prints the success message. An
 * action that fails before written returns 1 and leaves the file untouched. Showing the list goes
 * round this path, as it may also read a list with faults.
 */
#include "class_list_commands.h"

#include <iostream>

#include "drillkit/class_list.h"
#include "drillkit/letters.h"
#include "drillkit/pin_check.h"
#include "drillkit/utf8_text.h"
#include "pin_input.h"

namespace students {
namespace {

using drillkit::ClassList;
using drillkit::ListedStudent;

std::string shown(const ListedStudent& student) {
  return student.first_name + " " + student.last_name;
}

// For comparing names, not for showing them: the text leaves UTF-8 for code page 437 before its
// case is folded. The public folded in class_report.cpp lowers single bytes instead, so the two
// must not be mixed in one comparison.
std::string folded(std::string_view utf8) {
  return drillkit::cp437_folded(drillkit::utf8_to_cp437(utf8));
}

// The student the teacher means by LAST FIRST: the names the list shows, whatever their case,
// or the short forms the record keeps.
ListedStudent* named_student(ClassList& list, std::string_view last, std::string_view first) {
  // The whole list is searched by full name before any record name is looked at, so a full name
  // wins even over a record match that stands earlier. The pointer returned goes into
  // list.students and does not outlive an insertion or an erasure there.
  for (ListedStudent& student : list.students)
    if (folded(student.last_name) == folded(last) && folded(student.first_name) == folded(first))
      return &student;
  // Record names must match to the letter, case included.
  for (ListedStudent& student : list.students)
    if (student.record_last_name == last && student.record_first_name == first) return &student;
  return nullptr;
}

// The list as it is, for a change: a list with a fault is not changed until the teacher has
// mended it, because writing it back would drop the students it leaves out.
std::optional<ClassList> list_to_change(const std::filesystem::path& file) {
  std::string error;
  auto reading = drillkit::read_class_list(file, error);
  // The error is tested before the missing reading, because an empty reading without an error
  // means that there is no class list yet.
  if (!error.empty()) {
    std::cerr << error << '\n';
    return std::nullopt;
  }
  // No list yet counts as an empty one, so the first student can be added without a file made
  // beforehand.
  if (!reading) return ClassList{};
  if (!reading->faults.empty()) {
    for (const std::string& fault : reading->faults)
      std::cerr << file.string() << ": " << fault << '\n';
    std::cerr << file.string() << ": not changed: mend the lines above first\n";
    return std::nullopt;
  }
  return std::move(reading->list);
}

// The last step of every change. The done message is printed only after the write reports no
// fault, so stdout never claims a change that was not saved.
int written(const std::filesystem::path& file, const ClassList& list, const std::string& done) {
  if (const std::string fault = drillkit::write_class_list(file, list); !fault.empty()) {
    std::cerr << fault << '\n';
    return 1;
  }
  std::cout << done << '\n';
  return 0;
}

// Lists even a file with faults: the good students go to stdout, the faults to stderr, and the
// status is then 1. A missing list is a normal state with status 0.
int show(const std::filesystem::path& file) {
  std::string error;
  const auto reading = drillkit::read_class_list(file, error);
  if (!error.empty()) {
    std::cerr << error << '\n';
    return 1;
  }
  if (!reading) {
    std::cout << file.string() << ": no class list; the launcher asks for typed names\n";
    return 0;
  }
  const ClassList& list = reading->list;
  std::cout << file.string() << ": " << list.students.size() << " students, PINs "
            << (list.pins ? "on" : "off") << '\n';
  for (const ListedStudent& student : list.students) {
    std::cout << shown(student) << "  (record \"" << student.record_first_name << " "
              << student.record_last_name << "\")";
    // Only whether a PIN is set is told; the hash itself is not printed.
    if (list.pins) std::cout << (student.pin_hash.empty() ? "  no PIN yet" : "  PIN set");
    std::cout << '\n';
  }
  for (const std::string& fault : reading->faults)
    std::cerr << file.string() << ": " << fault << " (left out)\n";
  return reading->faults.empty() ? 0 : 1;
}

int add(const std::filesystem::path& file, const ClassListRequest& request) {
  auto list = list_to_change(file);
  if (!list) return 1;
  // The request holds LAST FIRST but ListedStudent starts with the first name, hence index 1
  // before index 0. Short forms that were not given go in as empty text, and the PIN hash starts
  // empty.
  ListedStudent student{request.add[1],
                        request.add[0],
                        request.short_first.value_or(""),
                        request.short_last.value_or(""),
                        {}};
  if (const std::string fault = drillkit::add_to_class_list(*list, student); !fault.empty()) {
    std::cerr << file.string() << ": not added: " << fault << '\n';
    return 1;
  }
  // Read back from the end of the list, so that the message shows the record names as the list now
  // holds them rather than as they were asked for.
  const ListedStudent& added = list->students.back();
  return written(file, *list,
                 "Added " + shown(added) + " (record \"" + added.record_first_name + " " +
                     added.record_last_name + "\").");
}

// Every student of the teacher's file, or none: a fault or a shared record leaves the list as
// it was. A student who is on the list already with the same names is passed over, so that
// the same file taken twice adds nothing the second time.
int import(const std::filesystem::path& file, const std::filesystem::path& source) {
  auto list = list_to_change(file);
  if (!list) return 1;
  std::string error;
  const auto reading = drillkit::read_class_list(source, error);
  // Unlike the class list itself, a source file that is missing is a failure here.
  if (!reading) {
    std::cerr << (error.empty() ? source.string() + ": no such file" : error) << '\n';
    return 1;
  }
  // Faults of the source and faults of adding are gathered in one vector instead of stopping at
  // the first, so the teacher sees them together.
  std::vector<std::string> faults = reading->faults;
  int added = 0;
  for (const ListedStudent& student : reading->list.students) {
    // Looks in the list as it grows, so students taken from earlier rows are found too. A match
    // whose record names differ is not skipped but goes on to add_to_class_list, which decides.
    const ListedStudent* there = named_student(*list, student.last_name, student.first_name);
    if (there != nullptr && there->record_first_name == student.record_first_name &&
        there->record_last_name == student.record_last_name)
      continue;
    ListedStudent taken = student;
    taken.pin_hash.clear();  // a teacher's file brings names, never PINs
    if (const std::string fault = drillkit::add_to_class_list(*list, taken); !fault.empty())
      faults.push_back(fault);
    else
      ++added;
  }
  // One fault is enough to give up everything: the students added so far exist only in memory and
  // are dropped with it.
  if (!faults.empty()) {
    for (const std::string& fault : faults) std::cerr << source.string() << ": " << fault << '\n';
    std::cerr << file.string() << ": not changed\n";
    return 1;
  }
  return written(file, *list,
                 "Added " + std::to_string(added) + " students from " + source.string() + ".");
}

int remove(const std::filesystem::path& file, const ClassListRequest& request) {
  auto list = list_to_change(file);
  if (!list) return 1;
  const ListedStudent* student = named_student(*list, request.remove[0], request.remove[1]);
  if (student == nullptr) {
    std::cerr << file.string() << ": no student " << request.remove[1] << " " << request.remove[0]
              << " on the list\n";
    return 1;
  }
  // The name is copied before the erasure, after which the pointer no longer stands for this
  // student.
  const std::string name = shown(*student);
  // The pointer's distance from the start of the vector is the index to erase: the third student
  // gives 2.
  list->students.erase(list->students.begin() + (student - list->students.data()));
  return written(file, *list, "Took " + name + " off the list (the results stay).");
}

int set_pins(const std::filesystem::path& file, bool on) {
  auto list = list_to_change(file);
  if (!list) return 1;
  list->pins = on;
  // Only turning PINs off clears the hashes; turning them on again while they are on keeps the
  // PINs already set.
  if (!on)
    for (ListedStudent& student : list->students) student.pin_hash.clear();
  return written(file, *list,
                 on ? "PINs are on: give each student theirs with --set-pin."
                    : "PINs are off; every PIN is forgotten.");
}

int set_pin(const std::filesystem::path& file, const ClassListRequest& request) {
  auto list = list_to_change(file);
  if (!list) return 1;
  ListedStudent* student = named_student(*list, request.set_pin[0], request.set_pin[1]);
  if (student == nullptr) {
    std::cerr << file.string() << ": no student " << request.set_pin[1] << " " << request.set_pin[0]
              << " on the list\n";
    return 1;
  }
  // Both checks, for the student and for PINs being on, come before read_pin, so nobody types a
  // PIN that could not be stored.
  if (!list->pins) {
    std::cerr << file.string() << ": PINs are off; turn them on with --pins on\n";
    return 1;
  }
  std::string error;
  const auto pin = read_pin(shown(*student), error);
  if (!pin) {
    std::cerr << "--set-pin: " << error << '\n';
    return 1;
  }
  const auto hash = drillkit::make_pin_hash(*pin);
  if (!hash) {
    std::cerr << "--set-pin: the PIN cannot be hashed on this system\n";
    return 1;
  }
  // The pointer from named_student still holds, as nothing was added or erased since.
  student->pin_hash = *hash;
  return written(file, *list, "Set the PIN of " + shown(*student) + ".");
}

}  // namespace

// The first request found in this order is carried out and the rest are ignored. The name lists
// must hold two names when not empty, since the actions index both. Short names on their own ask
// for nothing, so the caller gets nullopt and goes on.
std::optional<int> run_class_list_request(const ClassListRequest& request,
                                          const std::filesystem::path& class_folder) {
  const std::filesystem::path file = drillkit::class_list_in(class_folder);
  if (request.show) return show(file);
  if (!request.add.empty()) return add(file, request);
  if (!request.import_file.empty()) return import(file, request.import_file);
  if (!request.remove.empty()) return remove(file, request);
  if (request.pins) return set_pins(file, *request.pins == "on");
  if (!request.set_pin.empty()) return set_pin(file, request);
  return std::nullopt;
}

}  // namespace students
