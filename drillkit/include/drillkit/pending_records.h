#pragma once
// Results and history lines that waited too long for the class folder's lock: another program
// held it (any student may). Each is kept whole in a small file of the student's own, in
// $XDG_STATE_HOME/drilltutors/pending/ (else ~/.local/state/drilltutors/pending/), and the next
// program that gets the lock adds it to the class file or the history, oldest first, and
// removes it. So nothing is lost and no program waits for ever.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace drillkit {

// What became of a result or of history lines that a program wrote.
enum class Recorded {
  written,
  pending,      // the file stayed locked: kept for a later run
  not_written,  // said on stderr
};

// The folder of this user's pending records; empty when neither XDG_STATE_HOME (an absolute
// path) nor HOME is set.
std::filesystem::path pending_folder();

// A run's result for the class file, as record_result would have written it.
struct PendingResult {
  std::filesystem::path class_file;
  std::string last_name;  // code page 437, as the record holds it
  std::string first_name;
  int program = 0;
  int level = 0;
  int tries = 0;
  int right = 0;
};

// Keeps the result, or the history's lines, in a new pending file written whole (a temporary
// file synced and renamed into place). The file's path, or nothing with `error` set.
std::optional<std::filesystem::path> keep_pending_result(const PendingResult& result,
                                                         std::string& error);
std::optional<std::filesystem::path> keep_pending_lines(const std::filesystem::path& history_file,
                                                        const std::vector<std::string>& lines,
                                                        std::string& error);

// The pending results for this class file and the pending lines for this history file, each
// with the file it is kept in (to be removed once it has been added), oldest first. A pending
// file that cannot be read is left as it is.
struct PendingFile {
  std::filesystem::path path;
  PendingResult result;            // a result
  std::vector<std::string> lines;  // history lines
};
std::vector<PendingFile> pending_results_for(const std::filesystem::path& class_file);
std::vector<PendingFile> pending_lines_for(const std::filesystem::path& history_file);

// Removes the pending files once what they held is in the class folder, synced.
void remove_pending(const std::vector<PendingFile>& added);

// Adds what is pending for the class folder's two files when their locks are free now: the
// start of every program of the chain calls this, so that a record kept by one run goes in
// with the next one.
void add_pending_records(const std::filesystem::path& class_file,
                         const std::filesystem::path& history_file);

}  // namespace drillkit
