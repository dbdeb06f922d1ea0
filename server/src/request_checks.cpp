/*
 * Turns the text of a request body into values the store can take, or into a sentence that says
 * why not. A check parses the body with object_body, picks its fields with text_field, batch or
 * direct lookups, and hands back a Checked with either the value or the error. The first fault
 * ends a check, so a batch or a class list is taken whole or refused whole. Names from history
 * lines, records and progress requests go through record_names, so that they name a student in the
 * same shortened form; a class list gets its short forms from the class list code instead.
 */
#include "request_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>

#include "drillkit/answer_history.h"
#include "drillkit/class_list.h"
#include "drillkit/json_text.h"
#include "drillkit/screen_text.h"
#include "drillkit/student_file.h"
#include "drillkit/tutor.h"
#include "drillkit/utf8_text.h"
#include "secrets.h"

namespace school_server {
namespace {

using nlohmann::json;

// Exact for is_id. In checked_records it also serves as text_field's upper bound, so there a
// shorter id gets past text_field and is refused by is_id.
constexpr std::size_t id_length = 32;
// Longer names than the launcher takes are refused rather than stored: the class file keeps
// 15 and 7 letters, and the history no more than the launcher's field.
constexpr std::size_t name_bytes = 256;
// Limits named characters count UTF-8 characters, as characters() does, so 64 of them may take up
// to 256 bytes.
constexpr std::size_t device_name_characters = 64;
constexpr std::size_t class_name_characters = 100;
constexpr std::size_t teacher_name_characters = 64;
constexpr std::size_t password_bytes = 1024;

// Value cannot be deduced from the error text, so callers name it, as in refused<Roster>("...").
template <class Value>
Checked<Value> refused(std::string error) {
  return {std::nullopt, std::move(error)};
}

// The body as a JSON object, or why not.
std::optional<json> object_body(std::string_view body, std::string& error) {
  json value = drillkit::parsed_json(body);
  // A failed parse comes back as a discarded value rather than an exception. It has to be tested
  // before is_object, or broken JSON would be reported as JSON of the wrong shape.
  if (value.is_discarded()) {
    error = "the body is not JSON (UTF-8)";
    return std::nullopt;
  }
  if (!value.is_object()) {
    error = "the body is not a JSON object";
    return std::nullopt;
  }
  return value;
}

// Upper-case digits are refused, not converted, so an id has one spelling and can be compared as
// plain text.
bool is_id(std::string_view text) {
  return text.size() == id_length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// Counts the bytes that do not continue a UTF-8 character, which have the form 10xxxxxx. For "é"
// (C3 A9), C3 & C0 is C0 and counts, A9 & C0 is 80 and does not, so the result is 1.
std::size_t characters(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xc0) != 0x80; }));
}

// A text field of the object: a string of at most `most` characters, without control
// characters; nullopt with `error` set otherwise (`required`: also when it is missing).
std::optional<std::string> text_field(const json& object, const char* key, std::size_t most,
                                      bool required, std::string& error) {
  const auto found = object.find(key);
  if (found == object.end()) {
    if (required) error = std::string("\"") + key + "\" is missing";
    // An optional field left out reads as "" and leaves `error` alone. A field that is present as
    // null is not missing: it fails the string test below.
    return required ? std::nullopt : std::optional<std::string>("");
  }
  if (!found->is_string()) {
    error = std::string("\"") + key + "\" is not a string";
    return std::nullopt;
  }
  std::string text = found->get<std::string>();
  if (const std::string_view fault = drillkit::name_fault(text); !fault.empty()) {
    error = std::string("\"") + key + "\" " + std::string(fault);
    return std::nullopt;
  }
  // A UTF-8 character has at most four bytes, so the second test refuses no well-formed text that
  // the first lets through. It bounds the bytes characters() does not count: with a limit of 64,
  // the text cannot pass 256 bytes.
  if (characters(text) > most || text.size() > 4 * most) {
    error = std::string("\"") + key + "\" is longer than " + std::to_string(most) + " characters";
    return std::nullopt;
  }
  return text;
}

// The batch's array under `key`, or why not.
const json* batch(const json& body, const char* key, const Limits& limits, std::string& error) {
  // The pointer returned leads into `body`, not to a copy, so the caller has to keep the parsed
  // object alive while it reads the items. An empty array passes and gives an empty batch.
  const auto found = body.find(key);
  if (found == body.end() || !found->is_array()) {
    error = std::string("\"") + key + "\" is not an array";
    return nullptr;
  }
  // The limit itself is allowed: with the default of 500, an array of 500 items passes and one of
  // 501 is refused.
  if (found->size() > limits.batch_items) {
    error = std::string("\"") + key + "\" holds more than " + std::to_string(limits.batch_items) +
            " items";
    return nullptr;
  }
  return &*found;
}

// The size test runs first, so neither index can pass the end. The casts are needed because
// std::isdigit is undefined for negative values, which a plain char may hold in UTF-8 text.
bool is_two_digits(std::string_view text, std::size_t at) {
  return at + 2 <= text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
         std::isdigit(static_cast<unsigned char>(text[at + 1]));
}

// "2026-03-02T10:16:46.000+01:00" as the history writes it: a date, then a time of day.
bool is_stamp_time(std::string_view time) {
  // The length is tested first because the indexes up to 18 rely on it. The example above has 29
  // characters: 19 for the date and time of day, then 10 for ".000+01:00". That tail is bounded
  // only by the total of 40.
  return time.size() >= 19 && drillkit::is_stamp_date(time.substr(0, 10)) && time[10] == 'T' &&
         is_two_digits(time, 11) && time[13] == ':' && is_two_digits(time, 14) && time[16] == ':' &&
         is_two_digits(time, 17) && time.size() <= 40;
}

// The name has to match a registry entry exactly; nullopt makes line_fault refuse the line. The
// number found goes into the scored run.
std::optional<int> program_of(std::string_view tutor) {
  for (const drillkit::TutorIdentity& identity : drillkit::tutor_registry)
    if (identity.name == tutor) return identity.program_number;
  return std::nullopt;
}

// Why the history line cannot be stored, or empty; `stored` is filled when it can.
std::string line_fault(const json& element, const Limits& limits, LineToStore& stored) {
  // The tests run from the outer shape to the single fields, and the first one that fails gives
  // the sentence. `stored` gets its id and student before a run's figures are checked, so after a
  // fault it may be half filled and has to be dropped, as checked_lines does.
  if (!element.is_object()) return "not a JSON object";
  // The parsed element is written out as text again, and it is this text, not the bytes as sent,
  // that is measured, parsed as a history line and stored.
  std::string text = drillkit::json_text(element);
  if (text.size() > limits.line_bytes)
    return "longer than " + std::to_string(limits.line_bytes) + " bytes";
  const auto entry = drillkit::parse_history_line(text);
  if (!entry)
    return "not a history line of version " + std::to_string(drillkit::history_format_version) +
           " (a field is missing or of the wrong type)";
  if (!is_id(entry->id)) return "the id is not 32 lower-case hexadecimal digits";
  // Here the length is measured in bytes, so a name of 200 two-byte letters (400 bytes) is
  // refused.
  for (const std::string* name : {&entry->last_name, &entry->first_name}) {
    if (const std::string_view fault = drillkit::name_fault(*name); !fault.empty())
      return "a name " + std::string(fault);
    if (name->size() > name_bytes)
      return "a name is longer than " + std::to_string(name_bytes) + " bytes";
  }
  if (!is_stamp_time(entry->local_time)) return "the time is not a date and time of day";
  const auto program = program_of(entry->tutor);
  if (!program) return "no tutor is called \"" + entry->tutor + "\"";
  if (entry->option < 1 || entry->option > 4) return "the option is not 1 to 4";
  if (entry->level < 1 || entry->level > 2) return "the level is not 1 or 2";
  stored.id = entry->id;
  // The student is filed under the shortened names, while the stored text keeps the names as the
  // line has them.
  stored.student = record_names(entry->last_name, entry->first_name);
  if (entry->kind == drillkit::EntryKind::run) {
    // Written as !(x >= 0) rather than x < 0 because comparisons with NaN are false: NaN is
    // refused here too. std::isfinite then refuses infinity.
    if (entry->run_tries < 0 || !(entry->run_right >= 0) || !std::isfinite(entry->run_right))
      return "the tries or the right answers are below 0";
    // Only a scored run fills scored_run; other lines are stored as text alone. The cap comes
    // before the cast because converting a double too large for int is undefined: 7.5 becomes 7,
    // and 3e9 becomes 1000000.
    if (entry->scored)
      // The class file keeps the whole right answers, as the tutor records them.
      stored.scored_run =
          ScoredRun{*program, entry->level, entry->run_tries,
                    static_cast<int>(std::min(entry->run_right, 1e6)), entry->local_time};
  }
  stored.text = std::move(text);
  return "";
}

}  // namespace

// Takes the names through the class file's own record and back: UTF-8 to code page 437, into a
// student record, out as a list entry, and to UTF-8 again. Whatever the record cuts or cannot hold
// is lost here in the same way for each caller, so long names that end in the same record give the
// same StudentName. Only the two names of the entry are used.
StudentName record_names(std::string_view last_name, std::string_view first_name) {
  const drillkit::StudentEntry entry = drillkit::listed_student(
      0, drillkit::student_record(drillkit::utf8_to_cp437(last_name),
                                  drillkit::utf8_to_cp437(first_name), {}));
  return {drillkit::cp437_to_utf8(entry.last_name), drillkit::cp437_to_utf8(entry.first_name)};
}

Checked<std::vector<LineToStore>> checked_lines(std::string_view body, const Limits& limits) {
  std::string error;
  const auto object = object_body(body, error);
  if (!object) return refused<std::vector<LineToStore>>(error);
  // `lines` points into `object`, which therefore has to stay in scope until the loop ends.
  const json* lines = batch(*object, "lines", limits, error);
  if (!lines) return refused<std::vector<LineToStore>>(error);
  std::vector<LineToStore> checked;
  checked.reserve(lines->size());
  // Lines are numbered from 0 in the error, as in the array. One faulty line refuses the whole
  // batch, including the lines already checked.
  for (std::size_t i = 0; i < lines->size(); ++i) {
    LineToStore line;
    if (const std::string fault = line_fault((*lines)[i], limits, line); !fault.empty())
      return refused<std::vector<LineToStore>>("line " + std::to_string(i) + ": " + fault);
    checked.push_back(std::move(line));
  }
  return {std::move(checked), ""};
}

Checked<std::vector<RecordToStore>> checked_records(std::string_view body, const Limits& limits) {
  std::string error;
  const auto object = object_body(body, error);
  if (!object) return refused<std::vector<RecordToStore>>(error);
  const json* records = batch(*object, "records", limits, error);
  if (!records) return refused<std::vector<RecordToStore>>(error);
  std::vector<RecordToStore> checked;
  for (std::size_t i = 0; i < records->size(); ++i) {
    const json& element = (*records)[i];
    const std::string where = "record " + std::to_string(i) + ": ";
    if (!element.is_object())
      return refused<std::vector<RecordToStore>>(where + "not a JSON object");
    // Each field is read only if the one before it was good, so `error` keeps the first fault.
    // `scores` being set then proves that the other three are set as well, which the dereferences
    // below rely on.
    const auto id = text_field(element, "id", id_length, true, error);
    const auto last = id ? text_field(element, "last_name", name_bytes, true, error) : std::nullopt;
    const auto first =
        last ? text_field(element, "first_name", name_bytes, true, error) : std::nullopt;
    const auto scores = first ? text_field(element, "scores", 32, true, error) : std::nullopt;
    if (!scores) return refused<std::vector<RecordToStore>>(where + error);
    if (!is_id(*id))
      return refused<std::vector<RecordToStore>>(where +
                                                 "the id is not 32 lower-case hexadecimal digits");
    // text_field only set the upper bound of 32, so a shorter string is caught here, as are 32
    // characters that are not all digits.
    if (scores->size() != 32 ||
        !std::all_of(scores->begin(), scores->end(), [](char c) { return c >= '0' && c <= '9'; }))
      return refused<std::vector<RecordToStore>>(where + "the scores are not 32 digits");
    checked.push_back({*id, record_names(*last, *first), *scores});
  }
  return {std::move(checked), ""};
}

Checked<StudentName> checked_student(std::string_view body) {
  std::string error;
  const auto object = object_body(body, error);
  // If the body was not an object, both fields stay empty and `error` still holds object_body's
  // sentence; testing `first` alone covers each way to fail.
  const auto last =
      object ? text_field(*object, "last_name", name_bytes, true, error) : std::nullopt;
  const auto first =
      last ? text_field(*object, "first_name", name_bytes, true, error) : std::nullopt;
  if (!first) return refused<StudentName>(error);
  return {record_names(*last, *first), ""};
}

Checked<JoinRequest> checked_join(std::string_view body) {
  std::string error;
  const auto object = object_body(body, error);
  // The limit of 32 is well above the 7 letters of a code because hyphens and spaces are still in
  // the text; typed_class_code drops them.
  const auto typed = object ? text_field(*object, "class_code", 32, true, error) : std::nullopt;
  const auto device_name =
      typed ? text_field(*object, "device_name", device_name_characters, false, error)
            : std::nullopt;
  if (!device_name) return refused<JoinRequest>(error);
  // A code that cannot be read becomes "" in a request that otherwise succeeds, so the caller gets
  // a value, not an error, and has to look the code up. A device name left out is "" as well.
  const auto code = typed_class_code(*typed);
  // A code of the wrong form cannot be any class's: the same 404 as a wrong code.
  return {JoinRequest{code.value_or(""), *device_name}, ""};
}

Checked<LoginRequest> checked_login(std::string_view body) {
  std::string error;
  const auto object = object_body(body, error);
  const auto name =
      object ? text_field(*object, "name", teacher_name_characters, true, error) : std::nullopt;
  if (!name) return refused<LoginRequest>(error);
  // The password does not go through text_field, so it may hold control characters and is passed
  // on exactly as sent. Its limit is in bytes, and the length is read through a reference, without
  // a copy.
  const auto password = object->find("password");
  if (password == object->end() || !password->is_string())
    return refused<LoginRequest>("\"password\" is not a string");
  if (password->get_ref<const std::string&>().size() > password_bytes)
    return refused<LoginRequest>("\"password\" is longer than " + std::to_string(password_bytes) +
                                 " bytes");
  return {LoginRequest{*name, password->get<std::string>()}, ""};
}

Checked<std::string> checked_class_name(std::string_view body) {
  std::string error;
  const auto object = object_body(body, error);
  const auto name =
      object ? text_field(*object, "name", class_name_characters, true, error) : std::nullopt;
  if (!name) return refused<std::string>(error);
  // Catches both an empty name and one of spaces alone. Spaces around other characters are kept.
  if (name->find_first_not_of(' ') == std::string::npos)
    return refused<std::string>("\"name\" is empty");
  return {*name, ""};
}

// Works in two stages: the JSON is first read into a drillkit::ClassList, whose own rules then
// judge it as a whole, and only a list without faults is turned into a Roster. The returns that
// give just a refusal leave `clash` at false.
RosterCheck checked_roster(std::string_view body, const Limits& limits) {
  std::string error;
  const auto object = object_body(body, error);
  if (!object) return {refused<Roster>(error)};
  drillkit::ClassList list;
  // Without the key, `pins` keeps the default of ClassList; null is refused, as it is not a
  // boolean.
  if (const auto pins = object->find("pins"); pins != object->end()) {
    if (!pins->is_boolean()) return {refused<Roster>("\"pins\" is not true or false")};
    list.pins = pins->get<bool>();
  }
  const auto students = object->find("students");
  if (students == object->end() || !students->is_array())
    return {refused<Roster>("\"students\" is not an array")};
  if (students->size() > limits.roster_students)
    return {refused<Roster>("\"students\" holds more than " +
                            std::to_string(limits.roster_students) + " students")};
  for (std::size_t i = 0; i < students->size(); ++i) {
    const json& element = (*students)[i];
    const std::string where = "student " + std::to_string(i) + ": ";
    if (!element.is_object()) return {refused<Roster>(where + "not a JSON object")};
    drillkit::ListedStudent student;
    // Pairs each JSON key with the field it fills, so the five share one type check.
    for (const auto& [key, field] :
         {std::pair{"last_name", &student.last_name}, std::pair{"first_name", &student.first_name},
          std::pair{"record_last_name", &student.record_last_name},
          std::pair{"record_first_name", &student.record_first_name},
          std::pair{"pin_hash", &student.pin_hash}}) {
      const auto found = element.find(key);
      // Unlike in text_field, null counts as left out here. The field stays empty, which for a
      // short form means the cut name below and for a PIN hash means none.
      if (found == element.end() || found->is_null()) continue;
      if (!found->is_string()) return {refused<Roster>(where + "\"" + key + "\" is not a string")};
      *field = found->get<std::string>();
    }
    // A short form left out is the name cut to the record's field, as the class list has it.
    if (student.record_last_name.empty())
      student.record_last_name =
          drillkit::default_short_form(student.last_name, drillkit::last_name_width);
    if (student.record_first_name.empty())
      student.record_first_name =
          drillkit::default_short_form(student.first_name, drillkit::first_name_width);
    list.students.push_back(std::move(student));
  }
  // The class list's own rules: the names, the short forms, the PIN hashes, and no two
  // students with one record (a clash).
  if (const auto faults = drillkit::class_list_faults(list); !faults.empty()) {
    // Only the first fault is reported. Each element added one student in order, so the fault's
    // index is also the index in the request's array. A fault that names two students is the clash
    // between their records; one with a single student is not.
    const drillkit::ClassListFault& fault = faults.front();
    return {
        refused<Roster>("student " + std::to_string(fault.students.front()) + ": " + fault.text),
        fault.students.size() == 2};
  }
  // The full names go over as sent, while the short forms are converted from the record's code
  // page 437 to UTF-8, the form record_names gives as well. An empty PIN hash becomes nullopt, so
  // "" and a missing key mean the same.
  Roster roster{list.pins, {}};
  for (const drillkit::ListedStudent& student : list.students)
    roster.students.push_back(
        {student.last_name,
         student.first_name,
         {drillkit::cp437_to_utf8(drillkit::record_last_name(student)),
          drillkit::cp437_to_utf8(drillkit::record_first_name(student))},
         student.pin_hash.empty() ? std::nullopt : std::optional<std::string>(student.pin_hash)});
  return {{std::move(roster), ""}};
}

// The result is the rest of a sentence without its subject, such as "is empty", so the caller has
// to put the subject in front. A name of spaces alone counts as empty.
std::string teacher_name_fault(std::string_view name) {
  if (name.find_first_not_of(' ') == std::string_view::npos) return "is empty";
  if (const std::string_view fault = drillkit::name_fault(name); !fault.empty())
    return std::string(fault);
  if (characters(name) > teacher_name_characters)
    return "is longer than " + std::to_string(teacher_name_characters) + " characters";
  return "";
}

}  // namespace school_server
