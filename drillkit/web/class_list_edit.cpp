#include "class_list_edit.h"

#include <algorithm>
#include <map>
#include <system_error>

#include "drillkit/letters.h"
#include "drillkit/student_file.h"
#include "drillkit/utf8_text.h"

namespace drillkit {
namespace {

std::string shown(const ListedStudent& student) {
  return student.first_name + " " + student.last_name;
}

// The file's lines that cannot be used come back with every answer, so that the teacher sees
// them also where another device wrote the list meanwhile; the next write leaves them out.
ClassListEdit read_list(const std::filesystem::path& file, bool& readable) {
  ClassListEdit edit;
  std::string error;
  auto reading = read_class_list(file, error);
  readable = error.empty();
  if (!readable) {
    edit.message = error;
    return edit;
  }
  if (!reading) return edit;
  edit.list = std::move(reading->list);
  for (const std::string& fault : reading->faults)
    edit.faults.push_back(file.filename().string() + ", " + fault);
  edit.left_out = std::move(reading->left_out);
  return edit;
}

// Reads the list, lets `change` change it and writes it back when the change says what it
// did; a change that says nothing (and puts why in the edit's message) writes nothing.
template <typename Change>
ClassListEdit changed(const std::filesystem::path& file, Change change) {
  bool readable = false;
  ClassListEdit edit = read_list(file, readable);
  if (!readable) return edit;
  ClassList list = edit.list;
  const std::string done = change(list, edit);
  if (done.empty()) return edit;
  if (const std::string fault = write_class_list(file, list); !fault.empty()) {
    edit.message = fault;
    return edit;
  }
  edit.list = std::move(list);
  edit.written = true;
  edit.message = done;
  return edit;
}

ListedStudent* listed(ClassList& list, std::string_view record_last,
                      std::string_view record_first) {
  const ListedStudent* found =
      find_listed_student(list, utf8_to_cp437(record_last), utf8_to_cp437(record_first));
  return found == nullptr ? nullptr
                          : &list.students[static_cast<std::size_t>(found - list.students.data())];
}

std::string not_listed(std::string_view record_last, std::string_view record_first) {
  return "No student with the record \"" + std::string(record_first) + " " +
         std::string(record_last) + "\" is on the list; nothing was changed.";
}

std::string folded(std::string_view utf8) {
  return cp437_folded(utf8_to_cp437(utf8));
}

// Whether the imported student is the listed one: the same names, whatever their case, and
// the same short forms, or none of the file's own (the teacher may have given the listed one
// a short form of its own since the file was first taken).
bool is_listed_student(const ListedStudent& listed, const ListedStudent& imported) {
  const auto alike = [](std::string_view a, std::string_view b) { return folded(a) == folded(b); };
  if (!alike(listed.first_name, imported.first_name) ||
      !alike(listed.last_name, imported.last_name))
    return false;
  const bool made_from_names =
      imported.record_first_name == default_short_form(imported.first_name, first_name_width) &&
      imported.record_last_name == default_short_form(imported.last_name, last_name_width);
  return made_from_names || (alike(listed.record_first_name, imported.record_first_name) &&
                             alike(listed.record_last_name, imported.record_last_name));
}

// The listed students by their names without regard to case, to find a student of a teacher's
// file among tens of thousands in moments.
class StudentsByName {
 public:
  explicit StudentsByName(const std::vector<ListedStudent>& students) {
    for (const ListedStudent& student : students) by_name_.emplace(key(student), &student);
  }
  bool has(const ListedStudent& imported) const {
    const auto [first, last] = by_name_.equal_range(key(imported));
    return std::any_of(
        first, last, [&](const auto& entry) { return is_listed_student(*entry.second, imported); });
  }

 private:
  static std::string key(const ListedStudent& student) {
    return folded(student.first_name) + '\n' + folded(student.last_name);
  }
  std::multimap<std::string, const ListedStudent*> by_name_;
};

// Adds the newcomers to the list where the class list's own check finds no fault in them:
// first without those with a fault of their own, then without each who would share a record
// with a student before them. The check looks at the whole list at once, so that a file of tens
// of thousands of students is checked in moments; adding them one by one would compare each
// with every other. Those left out go to `left_out`; the sentences why, in the same order,
// are returned.
std::vector<std::string> joined(ClassList& list, std::vector<ListedStudent> newcomers,
                                std::vector<ListedStudent>& left_out) {
  const std::size_t base = list.students.size();
  std::vector<std::string> why(newcomers.size());  // empty: no fault found
  for (const bool own_faults : {true, false}) {
    ClassList candidates{list.pins, list.students};
    std::vector<std::size_t> place;  // each candidate newcomer's place among the newcomers
    for (std::size_t i = 0; i < newcomers.size(); ++i) {
      if (!why[i].empty()) continue;
      candidates.students.push_back(newcomers[i]);
      place.push_back(i);
    }
    for (ClassListFault& fault : class_list_faults(candidates)) {
      const std::size_t student = fault.students.front();  // the later one of a shared record
      if (student < base || (fault.students.size() == 1) != own_faults) continue;
      // A student may have more than one fault of their own: the first is said.
      if (std::string& said = why[place[student - base]]; said.empty())
        said = std::move(fault.text);
    }
  }
  std::vector<std::string> refusals;
  for (std::size_t i = 0; i < newcomers.size(); ++i) {
    if (why[i].empty()) {
      list.students.push_back(std::move(newcomers[i]));
    } else {
      refusals.push_back(std::move(why[i]));
      left_out.push_back(std::move(newcomers[i]));
    }
  }
  return refusals;
}

// The student with the short forms that an addition makes of names left without them, as the
// teacher is shown them to mend.
ListedStudent with_short_forms(ListedStudent student) {
  if (student.record_first_name.empty())
    student.record_first_name = default_short_form(student.first_name, first_name_width);
  if (student.record_last_name.empty())
    student.record_last_name = default_short_form(student.last_name, last_name_width);
  return student;
}

}  // namespace

ClassListEdit shown_class_list(const std::filesystem::path& file) {
  bool readable = false;
  return read_list(file, readable);
}

ClassListEdit add_listed_student(const std::filesystem::path& file, ListedStudent student) {
  return changed(file, [&](ClassList& list, ClassListEdit& edit) -> std::string {
    if (std::string fault = add_to_class_list(list, student); !fault.empty()) {
      edit.message = "Not added: " + fault + ".";
      edit.faults.push_back(std::move(fault));
      edit.left_out.push_back(with_short_forms(std::move(student)));
      return {};
    }
    const ListedStudent& added = list.students.back();
    return "Added " + shown(added) + " (record \"" + added.record_first_name + " " +
           added.record_last_name + "\").";
  });
}

ClassListEdit import_class_list(const std::filesystem::path& file,
                                const std::filesystem::path& imported,
                                const std::string& imported_name) {
  return changed(file, [&](ClassList& list, ClassListEdit& edit) -> std::string {
    std::error_code error_code;
    if (std::filesystem::file_size(imported, error_code) == 0 && !error_code) {
      edit.message = imported_name + ": This file is empty; nothing was imported.";
      return {};
    }
    std::string error;
    auto reading = read_class_list(imported, error);
    if (!reading) {
      // The reader names the file by its path here: the teacher knows it by the name chosen.
      const std::string path = imported.string();
      edit.message = error.starts_with(path) ? imported_name + error.substr(path.size())
                                             : imported_name + ": " + error;
      return {};
    }
    for (const std::string& fault : reading->unreadable)
      edit.faults.push_back(imported_name + ", " + fault);
    // The students the reading left out are tried as well, after the others: of two that
    // would share a record the first is added and the second is told why not, and a student
    // already on the list is no fault.
    std::vector<ListedStudent> students = std::move(reading->list.students);
    students.insert(students.end(), reading->left_out.begin(), reading->left_out.end());
    const StudentsByName listed(list.students);
    std::vector<ListedStudent> newcomers;
    for (ListedStudent& student : students) {
      if (listed.has(student)) continue;
      student.pin_hash.clear();  // a teacher's file brings names, never PINs
      newcomers.push_back(std::move(student));
    }
    const int already_listed = static_cast<int>(students.size() - newcomers.size());
    const std::size_t before = list.students.size();
    std::vector<std::string> refusals = joined(list, std::move(newcomers), edit.left_out);
    for (std::string& fault : refusals) edit.faults.push_back(imported_name + ": " + fault);
    const auto added = static_cast<int>(list.students.size() - before);
    const std::string counts = ": students added to the list: " + std::to_string(added) +
                               ". Already on it: " + std::to_string(already_listed) +
                               ". Left out: " + std::to_string(refusals.size()) + ".";
    if (added == 0) edit.message = imported_name + counts;
    return added == 0 ? std::string{} : imported_name + counts;
  });
}

ClassListEdit remove_listed_student(const std::filesystem::path& file, std::string_view record_last,
                                    std::string_view record_first) {
  return changed(file, [&](ClassList& list, ClassListEdit& edit) -> std::string {
    const ListedStudent* student = listed(list, record_last, record_first);
    if (student == nullptr) {
      edit.message = not_listed(record_last, record_first);
      return {};
    }
    const std::string name = shown(*student);
    remove_from_class_list(list, utf8_to_cp437(record_last), utf8_to_cp437(record_first));
    return "Took " + name + " off the list (the results stay).";
  });
}

ClassListEdit switch_class_pins(const std::filesystem::path& file, bool on) {
  return changed(file, [&](ClassList& list, ClassListEdit& edit) -> std::string {
    if (list.pins == on) {
      edit.message = on ? "PINs are on already." : "PINs are off already.";
      return {};
    }
    list.pins = on;
    if (!on)
      for (ListedStudent& student : list.students) student.pin_hash.clear();
    return on ? "PINs are on: set each student's PIN; a student without one is asked to see "
                "the teacher."
              : "PINs are off; every PIN is forgotten.";
  });
}

ClassListEdit set_listed_pin_hash(const std::filesystem::path& file, std::string_view record_last,
                                  std::string_view record_first, std::string pin_hash) {
  return changed(file, [&](ClassList& list, ClassListEdit& edit) -> std::string {
    ListedStudent* student = listed(list, record_last, record_first);
    if (student == nullptr) {
      edit.message = not_listed(record_last, record_first);
      return {};
    }
    if (!list.pins) {
      edit.message = "PINs are off for this class: turn them on first.";
      return {};
    }
    student->pin_hash = std::move(pin_hash);
    return "Set the PIN of " + shown(*student) + ".";
  });
}

}  // namespace drillkit
