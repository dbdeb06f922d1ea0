#include "request_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "drillkit/answer_history.h"
#include "drillkit/screen_text.h"
#include "drillkit/student_file.h"
#include "drillkit/tutor.h"
#include "drillkit/utf8_text.h"
#include "secrets.h"

namespace school_server {
namespace {

using nlohmann::json;

constexpr std::size_t id_length = 32;
// Longer names than the launcher takes are refused rather than stored: the class file keeps
// 15 and 7 letters, and the history no more than the launcher's field.
constexpr std::size_t name_bytes = 256;
constexpr std::size_t device_name_characters = 64;
constexpr std::size_t class_name_characters = 100;
constexpr std::size_t teacher_name_characters = 64;
constexpr std::size_t password_bytes = 1024;

template <class Value>
Checked<Value> refused(std::string error) {
  return {std::nullopt, std::move(error)};
}

// The body as a JSON object, or why not.
std::optional<json> object_body(std::string_view body, std::string& error) {
  json value = json::parse(body, nullptr, false);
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

bool is_id(std::string_view text) {
  return text.size() == id_length && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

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
  if (characters(text) > most || text.size() > 4 * most) {
    error = std::string("\"") + key + "\" is longer than " + std::to_string(most) + " characters";
    return std::nullopt;
  }
  return text;
}

// The batch's array under `key`, or why not.
const json* batch(const json& body, const char* key, const Limits& limits, std::string& error) {
  const auto found = body.find(key);
  if (found == body.end() || !found->is_array()) {
    error = std::string("\"") + key + "\" is not an array";
    return nullptr;
  }
  if (found->size() > limits.batch_items) {
    error = std::string("\"") + key + "\" holds more than " + std::to_string(limits.batch_items) +
            " items";
    return nullptr;
  }
  return &*found;
}

bool is_two_digits(std::string_view text, std::size_t at) {
  return at + 2 <= text.size() && std::isdigit(static_cast<unsigned char>(text[at])) &&
         std::isdigit(static_cast<unsigned char>(text[at + 1]));
}

// "2026-03-02T10:16:46.000+01:00" as the history writes it: a date, then a time of day.
bool is_stamp_time(std::string_view time) {
  return time.size() >= 19 && drillkit::is_stamp_date(time.substr(0, 10)) && time[10] == 'T' &&
         is_two_digits(time, 11) && time[13] == ':' && is_two_digits(time, 14) && time[16] == ':' &&
         is_two_digits(time, 17) && time.size() <= 40;
}

std::optional<int> program_of(std::string_view tutor) {
  for (const drillkit::TutorIdentity& identity : drillkit::tutor_registry)
    if (identity.name == tutor) return identity.program_number;
  return std::nullopt;
}

// Why the history line cannot be stored, or empty; `stored` is filled when it can.
std::string line_fault(const json& element, const Limits& limits, LineToStore& stored) {
  if (!element.is_object()) return "not a JSON object";
  std::string text = element.dump();
  if (text.size() > limits.line_bytes)
    return "longer than " + std::to_string(limits.line_bytes) + " bytes";
  const auto entry = drillkit::parse_history_line(text);
  if (!entry)
    return "not a history line of version " + std::to_string(drillkit::history_format_version) +
           " (a field is missing or of the wrong type)";
  if (!is_id(entry->id)) return "the id is not 32 lower-case hexadecimal digits";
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
  stored.student = record_names(entry->last_name, entry->first_name);
  if (entry->kind == drillkit::EntryKind::run) {
    if (entry->run_tries < 0 || !(entry->run_right >= 0) || !std::isfinite(entry->run_right))
      return "the tries or the right answers are below 0";
    if (entry->scored)
      // The class file keeps the whole right answers, as the tutor records them.
      stored.scored_run =
          ScoredRun{*program, entry->level, entry->run_tries,
                    static_cast<int>(std::min(entry->run_right, 1e6)), entry->local_time};
  }
  stored.text = std::move(text);
  return "";
}

bool is_pin_hash(std::string_view text) {
  // pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
  constexpr std::string_view prefix = "pbkdf2-sha256$";
  if (!text.starts_with(prefix) || text.size() > 256) return false;
  text.remove_prefix(prefix.size());
  const std::size_t first = text.find('$');
  const std::size_t second = first == std::string_view::npos ? first : text.find('$', first + 1);
  if (second == std::string_view::npos || first == 0) return false;
  const auto base64 = [](std::string_view part) {
    return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) {
      return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=';
    });
  };
  const std::string_view iterations = text.substr(0, first);
  return std::all_of(iterations.begin(), iterations.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
         base64(text.substr(first + 1, second - first - 1)) && base64(text.substr(second + 1)) &&
         text.substr(second + 1).find('$') == std::string_view::npos;
}

// Case does not tell two students of a class apart: the launcher finds a name without it.
std::string folded(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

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
  const json* lines = batch(*object, "lines", limits, error);
  if (!lines) return refused<std::vector<LineToStore>>(error);
  std::vector<LineToStore> checked;
  checked.reserve(lines->size());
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
    const auto id = text_field(element, "id", id_length, true, error);
    const auto last = id ? text_field(element, "last_name", name_bytes, true, error) : std::nullopt;
    const auto first =
        last ? text_field(element, "first_name", name_bytes, true, error) : std::nullopt;
    const auto scores = first ? text_field(element, "scores", 32, true, error) : std::nullopt;
    if (!scores) return refused<std::vector<RecordToStore>>(where + error);
    if (!is_id(*id))
      return refused<std::vector<RecordToStore>>(where +
                                                 "the id is not 32 lower-case hexadecimal digits");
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
  const auto typed = object ? text_field(*object, "class_code", 32, true, error) : std::nullopt;
  const auto device_name =
      typed ? text_field(*object, "device_name", device_name_characters, false, error)
            : std::nullopt;
  if (!device_name) return refused<JoinRequest>(error);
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
  if (name->find_first_not_of(' ') == std::string::npos)
    return refused<std::string>("\"name\" is empty");
  return {*name, ""};
}

RosterCheck checked_roster(std::string_view body, const Limits& limits) {
  std::string error;
  const auto object = object_body(body, error);
  if (!object) return {refused<Roster>(error)};
  Roster roster;
  if (const auto pins = object->find("pins"); pins != object->end()) {
    if (!pins->is_boolean()) return {refused<Roster>("\"pins\" is not true or false")};
    roster.pins = pins->get<bool>();
  }
  const auto students = object->find("students");
  if (students == object->end() || !students->is_array())
    return {refused<Roster>("\"students\" is not an array")};
  if (students->size() > limits.roster_students)
    return {refused<Roster>("\"students\" holds more than " +
                            std::to_string(limits.roster_students) + " students")};
  std::set<std::pair<std::string, std::string>> seen;
  for (std::size_t i = 0; i < students->size(); ++i) {
    const json& element = (*students)[i];
    const std::string where = "student " + std::to_string(i) + ": ";
    if (!element.is_object()) return {refused<Roster>(where + "not a JSON object")};
    const auto last = text_field(element, "last_name", name_bytes, true, error);
    const auto first =
        last ? text_field(element, "first_name", name_bytes, true, error) : std::nullopt;
    const auto record_last =
        first ? text_field(element, "record_last_name", drillkit::last_name_width, false, error)
              : std::nullopt;
    const auto record_first = record_last ? text_field(element, "record_first_name",
                                                       drillkit::first_name_width, false, error)
                                          : std::nullopt;
    if (!record_first) return {refused<Roster>(where + error)};
    if (last->find_first_not_of(' ') == std::string::npos &&
        first->find_first_not_of(' ') == std::string::npos)
      return {refused<Roster>(where + "both names are empty")};
    RosterEntry entry{*last, *first, record_names(*last, *first), std::nullopt};
    // Short forms given by the teacher's list must be what the class file can keep.
    if (!record_last->empty() || !record_first->empty()) {
      const StudentName given = record_names(*record_last, *record_first);
      if (given.last_name != *record_last || given.first_name != *record_first)
        return {refused<Roster>(where + "the record names are not as the class file keeps them")};
      entry.record = given;
    }
    if (const auto pin = element.find("pin_hash"); pin != element.end() && !pin->is_null()) {
      if (!pin->is_string() || !is_pin_hash(pin->get<std::string>()))
        return {refused<Roster>(where +
                                "\"pin_hash\" is not pbkdf2-sha256$<iterations>$<salt>$<hash>")};
      entry.pin_hash = pin->get<std::string>();
    }
    if (roster.pins && !entry.pin_hash)
      return {refused<Roster>(where + "the class uses PINs and the student has none")};
    if (!seen.insert({folded(entry.record.last_name), folded(entry.record.first_name)}).second) {
      const auto other =
          std::find_if(roster.students.begin(), roster.students.end(), [&](const RosterEntry& e) {
            return folded(e.record.last_name) == folded(entry.record.last_name) &&
                   folded(e.record.first_name) == folded(entry.record.first_name);
          });
      return {
          refused<Roster>(other->first_name + " " + other->last_name + " and " + entry.first_name +
                          " " + entry.last_name + " are both \"" + entry.record.first_name + " " +
                          entry.record.last_name + "\" in the class file"),
          true};
    }
    roster.students.push_back(std::move(entry));
  }
  return {{std::move(roster), ""}};
}

std::string teacher_name_fault(std::string_view name) {
  if (name.find_first_not_of(' ') == std::string_view::npos) return "is empty";
  if (const std::string_view fault = drillkit::name_fault(name); !fault.empty())
    return std::string(fault);
  if (characters(name) > teacher_name_characters)
    return "is longer than " + std::to_string(teacher_name_characters) + " characters";
  return "";
}

}  // namespace school_server
