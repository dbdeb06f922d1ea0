/*
 * Merges an imported class file into the one kept here, working on parsed entries and raw bytes
 * side by side. Both files are read and checked in full before anything is written, so a fault in
 * either ends the merge with the kept file untouched. Students are then matched by name through an
 * index, and each group of scores is taken, skipped or reported. The result is built from the kept
 * file's own bytes, so stored names are not rewritten, and it replaces the old file by a rename.
 */
#include "class_file_merge.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "drillkit/screen_text.h"
#include "drillkit/student_file.h"
#include "drillkit/tutor.h"

namespace drillkit {
namespace {

namespace fs = std::filesystem;

// A record stores the last name, the first name and then the scores, so this is also the length of
// the two name fields together.
constexpr std::size_t scores_offset = last_name_width + first_name_width;
constexpr int group_count = 8;  // four tutors, two levels each: a pair of tries and right

// Text that is all blanks, or empty, gives an empty string.
std::string without_trailing_blanks(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? text.substr(0, 0) : text.substr(0, end + 1));
}

// Binary mode keeps the bytes as stored, since records are found by their offset in the file.
std::optional<std::string> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string shown_name(const StudentEntry& entry) {
  return cp437_to_utf8(entry.first_name + " " + entry.last_name);
}

// What is wrong with a class file, in a teacher's words, or nothing when it is whole. The
// student's own name says which record it is, where the record still holds one.
std::optional<std::string> class_file_fault(const StudentListing& listing, std::string_view bytes) {
  // The order of the checks matters: a file that is no class file at all is told apart first, then
  // one with a single bad record, then one with a torn end. A file with no entries and no torn
  // tail passes as whole.
  const auto damaged = std::find_if(listing.entries.begin(), listing.entries.end(),
                                    [](const StudentEntry& entry) { return entry.damaged; });
  const bool none_whole = listing.entries.empty() ||
                          std::all_of(listing.entries.begin(), listing.entries.end(),
                                      [](const StudentEntry& entry) { return entry.damaged; });
  if (listing.torn_tail_bytes > 0 && listing.entries.empty())
    return "it is not a class file: it is shorter than one student's record (" +
           std::to_string(student_record_size) + " bytes)";
  if (damaged != listing.entries.end() && none_whole)
    return std::string("it is not a class file: none of its records holds a student's scores");
  if (damaged != listing.entries.end())
    return "the record of " + shown_name(*damaged) + " (record " +
           std::to_string(damaged->record_number) + " of the file) is damaged: its scores are " +
           "not all digits";
  if (listing.torn_tail_bytes == 0) return std::nullopt;
  const std::string cut_short = " is cut short: " + std::to_string(listing.torn_tail_bytes) +
                                " of its " + std::to_string(student_record_size) +
                                " bytes are there";
  const std::string_view tail = bytes.substr(bytes.size() - listing.torn_tail_bytes);
  // The torn record can be named only if both name fields are complete. Otherwise the student
  // before it is named; there is one, because a torn tail with no entries has already been
  // answered above.
  if (tail.size() >= scores_offset) {
    StudentEntry torn;
    torn.last_name = without_trailing_blanks(tail.substr(0, last_name_width));
    torn.first_name = without_trailing_blanks(tail.substr(last_name_width, first_name_width));
    return "the last record, " + shown_name(torn) + "'s," + cut_short;
  }
  return "the last record, after " + shown_name(listing.entries.back()) + "'s," + cut_short;
}

// The file's listing with its bytes, when the file is whole; else why it cannot be merged,
// with `subject` naming the file.
struct WholeClassFile {
  StudentListing listing;
  std::string bytes;
};
// Reads the file twice, once parsed and once raw: the merge needs the entries to compare and the
// bytes to copy names and keep records in place. On failure it fills `error` and returns nothing.
std::optional<WholeClassFile> whole_class_file(const fs::path& file, const std::string& subject,
                                               std::string& error) {
  std::string not_read;
  std::optional<StudentListing> listing = list_students(file, not_read);
  std::optional<std::string> bytes = listing ? read_bytes(file) : std::nullopt;
  if (!listing || !bytes) {
    error = subject + " could not be read; nothing was changed.";
    return std::nullopt;
  }
  if (const auto fault = class_file_fault(*listing, *bytes)) {
    error = subject + ": " + *fault + ". Nothing was changed.";
    return std::nullopt;
  }
  return WholeClassFile{std::move(*listing), std::move(*bytes)};
}

// Numbers 2 * group and 2 * group + 1 are the group's tries and right answers; a group with both
// at zero counts as untried.
bool tried(const StudentEntry& entry, int group) {
  return entry.numbers[2 * group] != 0 || entry.numbers[2 * group + 1] != 0;
}

std::string group_scores(const StudentEntry& entry, int group) {
  return std::to_string(entry.numbers[2 * group]) + " tries, " +
         std::to_string(entry.numbers[2 * group + 1]) + " right";
}

std::string conflict_line(const StudentEntry& kept, const StudentEntry& imported, int group) {
  // Groups run through the tutors two at a time: group 5 is all_tutors[2], level 5 % 2 + 1 = 2.
  const Tutor tutor = all_tutors[group / 2];
  return shown_name(kept) + ", " + std::string(tutor_name(tutor)) + " level " +
         std::to_string(group % 2 + 1) + ": kept " + group_scores(kept, group) +
         "; the imported file has " + group_scores(imported, group);
}

// Takes the imported scores of one group into the entry.
void take_group(StudentEntry& entry, const StudentEntry& imported, int group) {
  // Each group fills four characters of the score text, so group 3 starts at 12 and its numbers
  // are 6 and 7. Text and numbers change together, because tried() reads the numbers while
  // same_group() and merged_bytes() use the text.
  const auto at = 4 * static_cast<std::size_t>(group);
  entry.scores.replace(at, 4, imported.scores, at, 4);
  entry.numbers[2 * group] = imported.numbers[2 * group];
  entry.numbers[2 * group + 1] = imported.numbers[2 * group + 1];
}

bool same_group(const StudentEntry& a, const StudentEntry& b, int group) {
  const auto at = 4 * static_cast<std::size_t>(group);
  return a.scores.compare(at, 4, b.scores, at, 4) == 0;
}

// The file's bytes with the entries' scores: the records that were there keep their place
// and their stored names; new ones follow with their names as the imported file stores them.
std::string merged_bytes(std::string bytes, const std::vector<StudentEntry>& entries,
                         const std::vector<std::string>& added_names) {
  // Counted before the loop, as the bytes grow with each added record. With 3 records at the
  // start, record 4 has index 3 and takes added_names[0]; new entries must therefore come in the
  // same order as their names.
  const std::size_t existing = bytes.size() / student_record_size;
  for (const StudentEntry& entry : entries) {
    const auto index = static_cast<std::size_t>(entry.record_number - 1);
    if (index < existing)
      bytes.replace(index * student_record_size + scores_offset, entry.scores.size(), entry.scores);
    else
      bytes += added_names[index - existing] + entry.scores;
  }
  return bytes;
}

bool write_whole(const fs::path& file, const std::string& bytes, std::string& error) {
  // The whole merge lands at once: a new file renamed over the old one.
  const fs::path temporary = fs::path(file).concat(".merging");
  std::error_code ignored;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here also shows a failed open or write, as the stream keeps its failed state. The
    // block then closes the file before it is renamed.
    if (!out.flush()) {
      error = "The merged class file could not be written; nothing was changed.";
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code renamed;
  fs::rename(temporary, file, renamed);
  if (!renamed) return true;
  error = "The merged class file could not replace the one kept here (" + renamed.message() +
          "); nothing was changed.";
  fs::remove(temporary, ignored);
  return false;
}

}  // namespace

ClassFileMerge merge_class_file(const fs::path& here, const fs::path& imported,
                                const std::string& imported_name) {
  ClassFileMerge result;
  std::error_code ignored;
  // An import of zero bytes would otherwise pass the checks as a class without students and be
  // reported as a successful merge.
  if (fs::is_regular_file(imported, ignored) && fs::file_size(imported, ignored) == 0) {
    result.error = imported_name + ": This file is empty; nothing was imported.";
    return result;
  }
  // A missing file here starts as an empty listing with no bytes, so every imported student is
  // added and the write creates the file.
  std::optional<WholeClassFile> ours =
      fs::exists(here, ignored) ? whole_class_file(here, "The class file kept here", result.error)
                                : std::optional<WholeClassFile>{WholeClassFile{}};
  if (!ours) return result;
  const std::optional<WholeClassFile> theirs =
      whole_class_file(imported, imported_name, result.error);
  if (!theirs) return result;

  // Each student found by name at once: a class of a hundred thousand takes as long to merge
  // as to read.
  std::unordered_map<std::string, std::size_t> index_by_name;
  // The line break between the names keeps "AB" + "C" apart from "A" + "BC". Upper and lower case
  // count as different here.
  auto name_key = [](const StudentEntry& entry) {
    return entry.last_name + '\n' + entry.first_name;
  };
  std::vector<StudentEntry>& entries = ours->listing.entries;
  // The index holds positions, not pointers, since adding students can move the entries in memory.
  // If a name stands twice in this file, emplace keeps the first, and only that one receives
  // scores.
  for (std::size_t i = 0; i < entries.size(); ++i) index_by_name.emplace(name_key(entries[i]), i);

  std::vector<std::string> added_names;
  for (const StudentEntry& incoming : theirs->listing.entries) {
    // The position offered is the one push_back fills below. A name that comes twice in the
    // imported file finds its own first record the second time, and is merged into it group by
    // group.
    const auto [found, added] = index_by_name.emplace(name_key(incoming), entries.size());
    if (added) {
      StudentEntry entry = incoming;
      entry.record_number = static_cast<int>(entries.size()) + 1;
      entries.push_back(std::move(entry));
      // The name fields are copied raw from the imported file, with their padding, because the
      // entry's names no longer show how they were stored.
      added_names.push_back(theirs->bytes.substr(
          static_cast<std::size_t>(incoming.record_number - 1) * student_record_size,
          scores_offset));
      ++result.students_added;
      continue;
    }
    StudentEntry& ours_entry = entries[found->second];
    for (int group = 0; group < group_count; ++group) {
      // An untried group brings nothing and an equal one needs nothing, so neither is counted or
      // reported. What is left is either a conflict or a group that is new here.
      if (!tried(incoming, group) || same_group(ours_entry, incoming, group)) continue;
      if (tried(ours_entry, group)) {
        result.not_merged.push_back(conflict_line(ours_entry, incoming, group));
        continue;
      }
      take_group(ours_entry, incoming, group);
      ++result.scores_taken;
    }
  }
  // Only the bytes are moved out of `ours`; `entries` still refers to its listing. The return
  // value is not needed, as a failed write leaves its reason in the result's error, which callers
  // must look at before the counts.
  write_whole(here, merged_bytes(std::move(ours->bytes), entries, added_names), result.error);
  return result;
}

}  // namespace drillkit
