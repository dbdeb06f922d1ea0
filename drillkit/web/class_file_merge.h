#pragma once
// Bringing a class file from another device into this one (a teacher's import): every
// student and every score of the imported file either lands here or is named in the
// report, never dropped unseen.

#include <filesystem>
#include <string>
#include <vector>

namespace drillkit {

struct ClassFileMerge {
  // Why nothing was changed (an empty file, one that cannot be read, or a damaged one), in a
  // teacher's words; empty when the merge was written.
  std::string error;
  int students_added = 0;
  int scores_taken = 0;  // groups (a tutor and level) this file had not tried yet
  // One line per group that both files hold with different scores: this file's are kept.
  std::vector<std::string> not_merged;
};

// Merges the class file `imported` into the class file `here` (missing: an empty class).
// Students are matched by last and first name. A group tried only in the imported file is
// taken; one tried in both with different scores keeps this file's and is reported. An empty
// file, or one that is damaged (scores that are not all digits, or a torn last record),
// changes nothing. The messages name the imported file `imported_name`: the name the teacher
// chose it by, whatever it is called where it is read.
ClassFileMerge merge_class_file(const std::filesystem::path& here,
                                const std::filesystem::path& imported,
                                const std::string& imported_name);

}  // namespace drillkit
