// The launcher's view of the class record that the server keeps from every device's lines.

#include <iostream>
#include <nlohmann/json.hpp>

#include "drillkit/class_list.h"
#include "drillkit/json_text.h"
#include "drillkit/screen_text.h"
#include "drillkit/student_file.h"
#include "history_store/school_server.h"

namespace history_store {
namespace {

constexpr int program_count = 4, level_count = 2;

// A name as the class file keeps it: cut to its field, without trailing blanks, in UTF-8.
std::string record_name(std::string_view cp437_name, int width) {
  std::string_view kept = cp437_name.substr(0, static_cast<std::size_t>(width));
  while (kept.ends_with(' ')) kept.remove_suffix(1);
  return drillkit::cp437_to_utf8(kept);
}

bool all_digits(const std::string& scores) {
  return scores.size() == 32 &&
         std::all_of(scores.begin(), scores.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int pair_at(const std::string& scores, std::size_t at) {
  return (scores[at] - '0') * 10 + (scores[at + 1] - '0');
}

std::string text_field(const nlohmann::json& object, const char* key) {
  return object.contains(key) && object[key].is_string() ? object[key].get<std::string>() : "";
}

// The class list of a roster answer; nothing when the answer is not one.
std::optional<drillkit::ClassList> roster_list(const nlohmann::json& answer) {
  if (!answer.is_object() || !answer.contains("students") || !answer["students"].is_array())
    return std::nullopt;
  drillkit::ClassList list;
  list.pins = answer.contains("pins") && answer["pins"].is_boolean() && answer["pins"].get<bool>();
  for (const auto& one : answer["students"]) {
    if (!one.is_object()) return std::nullopt;
    list.students.push_back({text_field(one, "first_name"), text_field(one, "last_name"),
                             text_field(one, "record_first_name"),
                             text_field(one, "record_last_name"), text_field(one, "pin_hash")});
  }
  return list;
}

// The student's scores in the class record on the server (32 digits as STUDENTS.DAT keeps
// them), by the names as the class file keeps them; nothing when they cannot be had.
std::optional<std::string> class_record_scores(LauncherLink& link,
                                               const drillkit::HandOver& student) {
  const std::string request = drillkit::json_text(
      {{"last_name", record_name(student.last_name, drillkit::last_name_width)},
       {"first_name", record_name(student.first_name, drillkit::first_name_width)}});
  const auto reply = link.progress(request);
  if (!reply) return std::nullopt;
  const auto answer = drillkit::parsed_json(reply->body);
  if (reply->status != 200 || !answer.is_object() || !answer.contains("scores") ||
      !answer["scores"].is_string() || !all_digits(answer["scores"].get<std::string>())) {
    link.give_up("the student's progress could not be read: " + reply_fault(*reply));
    return std::nullopt;
  }
  return answer["scores"].get<std::string>();
}

}  // namespace

void keep_roster(LauncherLink& link, const std::filesystem::path& class_list_file) {
  const auto reply = link.roster();
  if (!reply) return;
  const auto list = roster_list(drillkit::parsed_json(reply->body));
  if (reply->status != 200 || !list) {
    link.give_up("the class list could not be read: " + reply_fault(*reply));
    return;
  }
  std::string error;
  const auto kept = drillkit::read_class_list(class_list_file, error);
  if (kept && kept->faults.empty() && kept->list == *list) return;
  if (const std::string fault = drillkit::write_class_list(class_list_file, *list); !fault.empty())
    std::cerr << fault << '\n';
}

void update_from_class_record(LauncherLink& link, const std::filesystem::path& class_file,
                              drillkit::HandOver& student) {
  const auto scores = class_record_scores(link, student);
  if (!scores) return;
  drillkit::read_student_scores(class_file, student);
  // The launcher waits a few seconds at most for another program's lock on the class file;
  // what cannot go in then is kept pending for a later run, and the rest does not wait again.
  drillkit::LockPatience patience = drillkit::reader_patience();
  for (int program = 1; program <= program_count; ++program)
    for (int level = 1; level <= level_count; ++level) {
      const auto at = static_cast<std::size_t>(8 * (program - 1) + 4 * (level - 1));
      const int tries = pair_at(*scores, at);
      const int right = pair_at(*scores, at + 2);
      const auto& here = student.score_table[program][level];
      // A slot the class record has no result for keeps what this class file holds.
      if (tries == 0 ||
          (here[drillkit::item_tries] == tries && here[drillkit::item_right] == right))
        continue;
      if (drillkit::record_result(class_file, student, program, level, tries, right, patience) ==
          drillkit::Recorded::pending)
        patience = drillkit::no_patience();
    }
}

}  // namespace history_store
