#include "class_file_merge.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>

#include "drillkit/screen_text.h"
#include "drillkit/student_file.h"
#include "drillkit/tutor.h"

namespace drillkit {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t scores_offset = last_name_width + first_name_width;
constexpr int group_count = 8;  // four tutors, two levels each: a pair of tries and right

std::optional<std::string> read_bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The listing of a file that is whole, or the reason why it cannot be merged.
std::optional<StudentListing> whole_listing(const fs::path& file, std::string& error) {
  auto listing = list_students(file, error);
  if (!listing) return std::nullopt;
  if (listing->torn_tail_bytes > 0) {
    error = file.filename().string() + ": " + std::to_string(listing->torn_tail_bytes) +
            " bytes after record " + std::to_string(listing->entries.size()) +
            " are not a whole record";
    return std::nullopt;
  }
  for (const StudentEntry& entry : listing->entries)
    if (entry.damaged) {
      error = file.filename().string() + ": record " + std::to_string(entry.record_number) +
              " is damaged: its scores are not all digits";
      return std::nullopt;
    }
  return listing;
}

bool tried(const StudentEntry& entry, int group) {
  return entry.numbers[2 * group] != 0 || entry.numbers[2 * group + 1] != 0;
}

std::string group_scores(const StudentEntry& entry, int group) {
  return std::to_string(entry.numbers[2 * group]) + " tries, " +
         std::to_string(entry.numbers[2 * group + 1]) + " right";
}

std::string conflict_line(const StudentEntry& kept, const StudentEntry& imported, int group) {
  const Tutor tutor = all_tutors[group / 2];
  return cp437_to_utf8(kept.first_name + " " + kept.last_name) + ", " +
         std::string(tutor_name(tutor)) + " level " + std::to_string(group % 2 + 1) + ": kept " +
         group_scores(kept, group) + "; the imported file has " + group_scores(imported, group);
}

// Takes the imported scores of one group into the entry.
void take_group(StudentEntry& entry, const StudentEntry& imported, int group) {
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
    if (!out.flush()) {
      error = "cannot write " + temporary.string();
      fs::remove(temporary, ignored);
      return false;
    }
  }
  std::error_code renamed;
  fs::rename(temporary, file, renamed);
  if (!renamed) return true;
  error = "cannot replace " + file.string() + ": " + renamed.message();
  fs::remove(temporary, ignored);
  return false;
}

}  // namespace

ClassFileMerge merge_class_file(const fs::path& here, const fs::path& imported) {
  ClassFileMerge result;
  std::error_code ignored;
  const bool here_exists = fs::exists(here, ignored);
  std::optional<StudentListing> ours = here_exists
                                           ? whole_listing(here, result.error)
                                           : std::optional<StudentListing>{StudentListing{}};
  if (!ours) return result;
  const std::optional<StudentListing> theirs = whole_listing(imported, result.error);
  if (!theirs) return result;
  std::optional<std::string> merged = here_exists ? read_bytes(here) : std::string{};
  const std::optional<std::string> theirs_bytes = read_bytes(imported);
  if (!merged || !theirs_bytes) {
    result.error = "cannot read the class files";
    return result;
  }

  std::vector<std::string> added_names;
  for (const StudentEntry& incoming : theirs->entries) {
    auto same_student = [&](const StudentEntry& entry) {
      return entry.last_name == incoming.last_name && entry.first_name == incoming.first_name;
    };
    auto found = std::find_if(ours->entries.begin(), ours->entries.end(), same_student);
    if (found == ours->entries.end()) {
      StudentEntry added = incoming;
      added.record_number = static_cast<int>(ours->entries.size()) + 1;
      ours->entries.push_back(added);
      added_names.push_back(theirs_bytes->substr(
          static_cast<std::size_t>(incoming.record_number - 1) * student_record_size,
          scores_offset));
      ++result.students_added;
      continue;
    }
    for (int group = 0; group < group_count; ++group) {
      if (!tried(incoming, group) || same_group(*found, incoming, group)) continue;
      if (tried(*found, group)) {
        result.not_merged.push_back(conflict_line(*found, incoming, group));
        continue;
      }
      take_group(*found, incoming, group);
      ++result.scores_taken;
    }
  }
  write_whole(here, merged_bytes(std::move(*merged), ours->entries, added_names), result.error);
  return result;
}

}  // namespace drillkit
