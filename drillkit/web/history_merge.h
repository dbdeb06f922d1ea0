#pragma once
// Bringing another device's answer history into this one (a teacher's import): the lines of
// the imported history that this one has not got are appended whole, and a line both hold
// (the same id) is kept once, so that importing the same file twice changes nothing.

#include <string>
#include <string_view>

namespace drillkit {

struct HistoryMerge {
  // Why nothing was changed (an empty file, or one that holds no history lines), in a
  // teacher's words, to follow the file's name; empty otherwise.
  std::string error;
  std::string merged;           // this history with the new lines appended
  int lines_taken = 0;          // lines appended
  int lines_already_here = 0;   // lines whose id this history holds already
  int damaged_lines = 0;        // imported lines that are not history lines, skipped
  bool torn_last_line = false;  // the imported file ends in a line without its line end, skipped
};

// Merges the history text `imported` into the history text `here`. Lines of `here` are kept
// as they are, in their order; a torn last line of `here` is ended first, as an append does,
// so that only it is lost. An imported file that is empty (or blank), or has not one history
// line in it, is refused whole.
HistoryMerge merge_history(std::string_view here, std::string_view imported);

}  // namespace drillkit
