// A student's data given out and removed.

#include "drillkit/student_data.h"

#include <nlohmann/json.hpp>

#include "drillkit/class_folder.h"
#include "drillkit/class_list.h"
#include "drillkit/json_text.h"
#include "drillkit/letters.h"
#include "drillkit/screen_text.h"
#include "drillkit/student_file.h"
#include "drillkit/tutor.h"
#include "drillkit/utf8_text.h"
#include "history_rewrite.h"
#include "locked_rewrite.h"

namespace drillkit {
namespace {

using nlohmann::json;

constexpr std::string_view export_format = "drilltutors student data 1";

// Folds after converting to CP437, the character set of the class file's records, so typed and
// listed names are compared on the same terms.
std::string folded(std::string_view utf8) {
  return cp437_folded(utf8_to_cp437(utf8));
}

// Takes the first student whose two names both match once folded. The pointer leads into `list`,
// so it holds only as long as that list lives and is not changed.
const ListedStudent* listed_by_names(const ClassList& list, std::string_view last,
                                     std::string_view first) {
  for (const ListedStudent& student : list.students)
    if (folded(student.last_name) == folded(last) && folded(student.first_name) == folded(first))
      return &student;
  return nullptr;
}

std::optional<ClassList> class_list_of(const std::filesystem::path& class_folder,
                                       std::string& error) {
  auto reading = read_class_list(class_list_in(class_folder), error);
  // No reading and no error text means there is no list, which counts as an empty one; with an
  // error text it is a failure.
  if (!reading) return error.empty() ? std::optional<ClassList>(ClassList{}) : std::nullopt;
  return std::move(reading->list);
}

json record_json(const StudentEntry& entry) {
  json results = json::array();
  for (const TutorIdentity& tutor : tutor_registry)
    for (int level = 1; level <= 2; ++level) {
      // Each program has four numbers in a row, tries and right for level 1 and then for level 2:
      // program 2 at level 2 starts at 4 + 2 = 6.
      const std::size_t at =
          static_cast<std::size_t>(4 * (tutor.program_number - 1) + 2 * (level - 1));
      const int tries = entry.numbers[at], right = entry.numbers[at + 1];
      // Only a slot with both numbers 0 is left out; right answers without tries, as a damaged
      // record may hold, still show.
      if (tries == 0 && right == 0) continue;
      results.push_back({{"tutor", tutor.name},
                         {"level", level},
                         {"tries", tries},
                         {"right", right},
                         {"status", status_word(score_status(tries, right))}});
    }
  // JSON text is UTF-8, so the CP437 fields are converted. The raw scores go out beside the
  // decoded results, so that a damaged record can still be seen as it was stored.
  return {{"record", entry.record_number},
          {"last_name", cp437_to_utf8(entry.last_name)},
          {"first_name", cp437_to_utf8(entry.first_name)},
          {"scores", cp437_to_utf8(entry.scores)},
          {"damaged", entry.damaged},
          {"results", results}};
}

// The class list's entry of the student, or null.
json listed_json(const ClassList& list, const RecordNames& student) {
  const ListedStudent* found = find_listed_student(list, student.last_name, student.first_name);
  if (found == nullptr) return nullptr;
  // The PIN itself is kept nowhere, and its hash is given to no one: four digits are found
  // from a hash in moments.
  return {{"first_name", found->first_name},
          {"last_name", found->last_name},
          {"record_first_name", found->record_first_name},
          {"record_last_name", found->record_last_name},
          {"pin", !list.pins                ? "none"
                  : found->pin_hash.empty() ? "not set"
                                            : "set"}};
}

// Everything of the export before its history.
json export_head(std::string_view class_folder, const RecordNames& student, json listed,
                 json records) {
  // Both exports start from this head, which keeps their keys the same; each adds the history in
  // its own way.
  return {{"format", export_format},
          {"class_folder", class_folder},
          {"student",
           {{"last_name", cp437_to_utf8(student.last_name)},
            {"first_name", cp437_to_utf8(student.first_name)}}},
          {"class_list", std::move(listed)},
          {"records", std::move(records)}};
}

// Whether anything is there under the name (a link or a folder too: that is for the reader to
// refuse).
bool present(const std::filesystem::path& file) {
  // Looks at the link itself and not at its target, so a dangling link counts as present.
  std::error_code ignored;
  return std::filesystem::exists(std::filesystem::symlink_status(file, ignored));
}

std::string removal_fault(const std::filesystem::path& file, std::string_view what) {
  return file.string() + ": " + std::string(what);
}

}  // namespace

// Settles which names to search for, since records are later matched exactly. The class list is
// asked first, then the spelling stored in the class file; when neither knows the student, the
// names as typed are brought to their compared form.
RecordNames requested_student(const std::filesystem::path& class_folder, std::string_view last_name,
                              std::string_view first_name) {
  // An unreadable list does not stop the search: its error is dropped and the class file is tried
  // next.
  std::string error;
  if (const auto list = class_list_of(class_folder, error))
    if (const ListedStudent* listed = listed_by_names(*list, last_name, first_name))
      return {record_last_name(*listed), record_first_name(*listed)};
  const std::string last = utf8_to_cp437(last_name), first = utf8_to_cp437(first_name);
  if (auto stored = stored_spelling(class_file_in(class_folder), last, first)) return *stored;
  return compared_names(last, first);
}

bool is_students_line(const HistoryEntry& entry, const RecordNames& student) {
  // The history holds UTF-8 names at their own length, so they go through the same conversion and
  // cutting as the record's names before the exact comparison.
  return compared_names(utf8_to_cp437(entry.last_name), utf8_to_cp437(entry.first_name)) == student;
}

// Gathers the list entry and the records in memory, then streams the history into a replacement
// for `out_file`. The commit comes last, after every source has been read, so a failed reading
// returns before it.
std::optional<StudentDataCounts> export_student_data(const std::filesystem::path& class_folder,
                                                     const RecordNames& student,
                                                     const std::filesystem::path& out_file,
                                                     std::string& error) {
  StudentDataCounts counts;
  const std::optional<ClassList> list = class_list_of(class_folder, error);
  if (!list) return std::nullopt;
  json listed = listed_json(*list, student);
  counts.listed = !listed.is_null();

  json records = json::array();
  const std::filesystem::path class_file = class_file_in(class_folder);
  // list_students reports a missing file as a fault, so its absence is tested first and simply
  // means no records.
  if (present(class_file) && !list_students(
                                 class_file, [](const StudentFileShape&) {},
                                 [&](const StudentEntry& entry) {
                                   if (RecordNames{entry.last_name, entry.first_name} == student)
                                     records.push_back(record_json(entry));
                                 },
                                 error))
    return std::nullopt;
  counts.records = static_cast<std::int64_t>(records.size());

  // The history may be long: its lines go out one by one, never gathered.
  FileReplacement out(out_file);
  const json head = export_head(class_folder.empty() ? "." : class_folder.string(), student,
                                std::move(listed), records);
  std::string text = json_text(head);
  // Exactly one character comes off, so json_text must end with the brace and no newline.
  text.pop_back();  // the closing brace: the history follows
  out.write(text + ",\"history\":[");
  const std::filesystem::path history = history_file_in(class_folder);
  if (present(history)) {
    const auto tally = read_history_file(
        history,
        [&](HistoryEntry&& entry) {
          if (!is_students_line(entry, student)) return;
          // The count before its increment picks the separator: a newline before the first line, a
          // comma and a newline before each later one, so no comma is left over at the end.
          out.write((counts.history_lines++ == 0 ? "\n" : ",\n") + history_line(entry));
        },
        error);
    if (!tally) return std::nullopt;
    // This tally covers the whole history, whoever the damaged lines belonged to.
    counts.damaged_lines = tally->damaged_lines;
  }
  // Comes after the history because the count is known only once the reading is over. Without any
  // history the text ends in "history":[],"damaged_history_lines":0}.
  out.write("],\"damaged_history_lines\":" + std::to_string(counts.damaged_lines) + "}\n");
  // A child's data: for its owner's eyes only.
  if (std::string failed = out.commit(0600); !failed.empty()) {
    error = std::move(failed);
    return std::nullopt;
  }
  return counts;
}

// Builds the export in memory from data the caller has already read. Nothing is filtered here:
// `records` and `history` must hold this student's entries only.
std::string student_data_text(std::string_view class_folder, const RecordNames& student,
                              const ClassList& list, const std::vector<StudentEntry>& records,
                              const std::vector<HistoryEntry>& history) {
  json record_list = json::array();
  for (const StudentEntry& entry : records) record_list.push_back(record_json(entry));
  json exported = export_head(class_folder, student, listed_json(list, student), record_list);
  json lines = json::array();
  // Parsed back from its text, so that each line nests as a JSON value and not as a quoted string.
  for (const HistoryEntry& entry : history) lines.push_back(parsed_json(history_line(entry)));
  exported["history"] = std::move(lines);
  exported["damaged_history_lines"] = 0;
  return json_text_mending_utf8(exported) + "\n";
}

// Works through the class list, the class file and the history in that order. A failure returns at
// once, leaving the later ones untouched and the earlier removals in place.
std::optional<StudentDataCounts> delete_student_data(const std::filesystem::path& class_folder,
                                                     const RecordNames& student,
                                                     std::string& error) {
  StudentDataCounts counts;
  // The list first: a list that cannot be changed stops everything before anything is gone.
  const std::filesystem::path list_file = class_list_in(class_folder);
  // Kept apart from `error`, so that text already in there cannot make a missing list look like a
  // failed reading.
  std::string list_error;
  if (auto reading = read_class_list(list_file, list_error)) {
    if (!reading->faults.empty()) {
      error = removal_fault(list_file, "not changed: " + reading->faults.front() +
                                           " (mend the list first: writing it would drop that "
                                           "line)");
      return std::nullopt;
    }
    // The list is written only when the student was in it, and `listed` is set only after that
    // write succeeded.
    if (remove_from_class_list(reading->list, student.last_name, student.first_name)) {
      if (std::string failed = write_class_list(list_file, reading->list); !failed.empty()) {
        error = std::move(failed);
        return std::nullopt;
      }
      counts.listed = true;
    }
  } else if (!list_error.empty()) {
    error = list_error;
    return std::nullopt;
  }

  // The class file: whole records, each kept or left out; a torn tail stays as it is.
  std::string record;
  Rewritten done = Rewritten::unchanged;
  const std::filesystem::path class_file = class_file_in(class_folder);
  error = rewrite_under_lock(class_file,
                             {[&](std::string_view block, FileReplacement& out) {
                                while (!block.empty()) {
                                  const std::size_t wanted = student_record_size - record.size();
                                  record.append(block.substr(0, wanted));
                                  // The block may hold less than is wanted, and remove_prefix must
                                  // not go past its end.
                                  block.remove_prefix(std::min(wanted, block.size()));
                                  if (record.size() < static_cast<std::size_t>(student_record_size))
                                    return;
                                  if (record_names(record) == student)
                                    ++counts.records;
                                  else
                                    out.write(record);
                                  record.clear();
                                }
                              },
                              [&](FileReplacement& out) {
                                // What is left here is shorter than a record, often empty. The
                                // answer is true only when a record was left out.
                                out.write(record);
                                return counts.records > 0;
                              }},
                             done);
  if (!error.empty()) return std::nullopt;

  // The history: its lines, each kept or left out whole.
  HistoryRewriteCounts lines;
  error = rewrite_history(
      history_file_in(class_folder),
      [&](const HistoryEntry& entry) { return is_students_line(entry, student); }, lines);
  counts.history_lines = lines.left_out;
  counts.damaged_lines = lines.damaged;
  if (!error.empty()) return std::nullopt;
  // A student found nowhere is still a success, with `listed` false and no records or history
  // lines counted.
  return counts;
}

}  // namespace drillkit
