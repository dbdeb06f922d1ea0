// The class list's students and the rule that keeps their records apart.

#include "drillkit/class_list.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "drillkit/letters.h"
#include "drillkit/pin_hash.h"
#include "drillkit/screen_text.h"
#include "drillkit/student_file.h"
#include "drillkit/utf8_text.h"
#include "trimmed_text.h"

namespace drillkit {
namespace {

std::size_t character_count(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// The first `count` characters of a UTF-8 text.
std::string_view first_characters(std::string_view utf8, std::size_t count) {
  std::size_t at = 0;
  for (std::size_t taken = 0; at < utf8.size() && taken < count; ++taken)
    at += std::min(utf8_length(static_cast<unsigned char>(utf8[at])), utf8.size() - at);
  return utf8.substr(0, at);
}

std::string in_quotes(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

std::string shown_name(const ListedStudent& student) {
  return in_quotes(student.first_name + " " + student.last_name);
}

// Why a name as the list shows it cannot be taken; empty when it can.
std::string listed_name_fault(std::string_view name, std::string_view which) {
  const std::string what = "the " + std::string(which) + " name";
  if (name.empty()) return what + " is missing";
  if (const std::string_view fault = name_fault(name); !fault.empty())
    return what + " " + std::string(fault);
  if (character_count(name) > listed_name_max_characters)
    return what + " is longer than " + std::to_string(listed_name_max_characters) + " characters";
  if (!has_letter(name)) return what + " has no letter";
  // The list is a CSV file that teachers open in a spreadsheet.
  if (std::string_view("=+-@").find(name.front()) != std::string_view::npos)
    return what + " starts with a character that a spreadsheet takes for a formula";
  return {};
}

// Why a short form cannot be kept in the record; empty when it can. It must be a name the
// launcher could have taken as typed: letters, blanks, apostrophes and hyphens that the
// tutors' screen shows, with a letter among them, within the record's field.
std::string short_form_fault(std::string_view short_form, std::size_t width,
                             std::string_view which) {
  const std::string what = "the short " + std::string(which) + " name " + in_quotes(short_form);
  if (short_form.empty()) return "the short " + std::string(which) + " name is missing";
  if (!name_fault(short_form).empty()) return what + " " + std::string(name_fault(short_form));
  // Counted as the record holds it, where a letter may become two ("Щ" is "Shch").
  const std::string codes = utf8_to_cp437(short_form);
  if (codes.size() > width)
    return what + " is longer than the " + std::to_string(width) + " letters the record keeps";
  if (!std::all_of(codes.begin(), codes.end(),
                   [](char c) { return is_name_character(static_cast<unsigned char>(c)); }))
    return what + " has a character other than the letters, blanks, apostrophes and hyphens " +
           "of a typed name";
  if (!std::any_of(codes.begin(), codes.end(),
                   [](char c) { return is_cp437_letter(static_cast<unsigned char>(c)); }))
    return what + " has no letter";
  return {};
}

// The faults of one student alone, each a sentence.
std::vector<std::string> own_faults(const ListedStudent& student, bool pins) {
  std::vector<std::string> faults;
  const std::string name = shown_name(student);
  // A short form made from a name with a fault has the same fault: the name's is said.
  const std::string first = listed_name_fault(student.first_name, "first");
  const std::string last = listed_name_fault(student.last_name, "last");
  for (const std::string& fault :
       {first, last,
        first.empty() ? short_form_fault(student.record_first_name, first_name_width, "first")
                      : std::string{},
        last.empty() ? short_form_fault(student.record_last_name, last_name_width, "last")
                     : std::string{}})
    if (!fault.empty()) faults.push_back(name + ": " + fault);
  if (!student.pin_hash.empty() && !parse_pin_hash(student.pin_hash))
    faults.push_back(name + ": the PIN hash is not one of the form pbkdf2-sha256$...");
  if (!pins && !student.pin_hash.empty())
    faults.push_back(name + ": a PIN hash in a class without PINs");
  return faults;
}

// What the record's names are compared by: the short forms without regard to case.
std::string record_key(const ListedStudent& student) {
  return cp437_folded(record_last_name(student)) + '\n' + cp437_folded(record_first_name(student));
}

// The record keys of all the list's students, made once for every shared record a list is
// told of: a list that a student planted with thousands of shared records is still read in
// moments.
std::set<std::string> record_keys(const ClassList& list) {
  std::set<std::string> keys;
  for (const ListedStudent& student : list.students) keys.insert(record_key(student));
  return keys;
}

// A short first name for `student` that no other student's record has (`keys`, record_keys):
// the start of the first name and its end, so that "Alexandra" and "Alexander" become
// "Alexana" and "Alexanr".
std::string free_short_first_name(const std::set<std::string>& keys, const ListedStudent& student) {
  const std::string codes = utf8_to_cp437(student.first_name);
  const auto width = static_cast<std::size_t>(first_name_width);
  if (codes.size() <= width) return {};
  for (std::size_t start = width - 1; start >= 1; --start) {
    ListedStudent candidate = student;
    candidate.record_first_name =
        cp437_to_utf8(codes.substr(0, start) + codes.substr(codes.size() - (width - start)));
    if (!short_form_fault(candidate.record_first_name, width, "first").empty()) continue;
    if (!keys.contains(record_key(candidate))) return candidate.record_first_name;
  }
  return {};
}

std::string shared_record_fault(const std::set<std::string>& keys, const ListedStudent& later,
                                const ListedStudent& earlier) {
  std::string text = shown_name(later) + " would share the record " +
                     in_quotes(later.record_first_name + " " + later.record_last_name) + " with " +
                     shown_name(earlier) +
                     ": give one of them a short first name of its own (at most " +
                     std::to_string(first_name_width) + " letters";
  if (const std::string free = free_short_first_name(keys, later); !free.empty())
    text += ", for example " + in_quotes(free);
  return text + ") or a short last name (at most " + std::to_string(last_name_width) + ")";
}

std::string without_edge_spaces(std::string_view text) {
  return std::string(trimmed(text, " "));
}

}  // namespace

std::string default_short_form(std::string_view name, std::size_t width) {
  // The record's own form, so that the list shows the record as the tutors write it: each
  // letter that code page 437 lacks as its nearest letters ("Petrović" is "Petrovic"), then cut
  // to the field. A name with a character that has no such letter ("王") is only cut, and
  // the teacher is asked for a short form of letters the screen shows.
  const std::string whole = without_edge_spaces(name);
  const std::string codes = utf8_to_cp437(whole);
  if (codes != utf8_to_cp437(whole, Unmapped::dropped))
    return without_edge_spaces(first_characters(whole, width));
  return without_edge_spaces(cp437_to_utf8(std::string_view(codes).substr(0, width)));
}

std::string record_first_name(const ListedStudent& student) {
  return utf8_to_cp437(student.record_first_name);
}

std::string record_last_name(const ListedStudent& student) {
  return utf8_to_cp437(student.record_last_name);
}

std::vector<ClassListFault> class_list_faults(const ClassList& list) {
  std::vector<ClassListFault> faults;
  std::map<std::string, std::size_t> first_with_key;
  std::optional<std::set<std::string>> keys;
  for (std::size_t i = 0; i < list.students.size(); ++i) {
    const ListedStudent& student = list.students[i];
    for (std::string& text : own_faults(student, list.pins))
      faults.push_back({{i}, std::move(text)});
    const auto [found, added] = first_with_key.emplace(record_key(student), i);
    if (!added) {
      if (!keys) keys = record_keys(list);
      faults.push_back(
          {{i, found->second}, shared_record_fault(*keys, student, list.students[found->second])});
    }
  }
  return faults;
}

std::string add_to_class_list(ClassList& list, ListedStudent student) {
  for (std::string* name : {&student.first_name, &student.last_name, &student.record_first_name,
                            &student.record_last_name})
    *name = without_edge_spaces(*name);
  if (student.record_first_name.empty())
    student.record_first_name = default_short_form(student.first_name, first_name_width);
  if (student.record_last_name.empty())
    student.record_last_name = default_short_form(student.last_name, last_name_width);
  if (const auto faults = own_faults(student, list.pins); !faults.empty()) return faults.front();
  const std::string key = record_key(student);
  for (const ListedStudent& other : list.students)
    if (record_key(other) == key) return shared_record_fault(record_keys(list), student, other);
  list.students.push_back(std::move(student));
  return {};
}

const ListedStudent* find_listed_student(const ClassList& list, std::string_view record_last,
                                         std::string_view record_first) {
  for (const ListedStudent& student : list.students)
    if (record_last_name(student) == record_last && record_first_name(student) == record_first)
      return &student;
  return nullptr;
}

bool remove_from_class_list(ClassList& list, std::string_view record_last,
                            std::string_view record_first) {
  const ListedStudent* found = find_listed_student(list, record_last, record_first);
  if (found == nullptr) return false;
  list.students.erase(list.students.begin() + (found - list.students.data()));
  return true;
}

}  // namespace drillkit
