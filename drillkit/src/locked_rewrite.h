#pragma once
// Rewriting a class-folder file that is otherwise only appended to (the class file, the
// history): under its write lock the old contents are read and the new ones written into a
// replacement (replaced_file.h), which takes the old file's place whole before the lock is
// given back. A writer that waited for the lock meanwhile finds that the file's name now names
// another file, and opens that one (unix_file::open_locked).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "drillkit/lock_patience.h"
#include "drillkit/replaced_file.h"

namespace drillkit {

enum class Rewritten { unchanged, replaced, missing };

// Reads the file block by block under its write lock and hands the blocks to `rewrite`, which
// writes what stays into the replacement and says at the end (`finish`) whether anything was
// left out; only then is the file replaced, with its own mode and group. Empty on success,
// else a message that names the file.
struct Rewrite {
  std::function<void(std::string_view block, FileReplacement& replacement)> feed;
  std::function<bool(FileReplacement& replacement)> finish;  // true: something was left out
};
// The lock is waited for with `patience`; when it gives up, the file stays as it is and the
// message says that it is busy.
std::string rewrite_under_lock(const std::filesystem::path& file, const Rewrite& rewrite,
                               Rewritten& done, const LockPatience& patience = writer_patience());

// Lines of a text that arrive block by block, each kept or left out whole: `keep` judges every
// line (without its line end) of at most `judged_bytes`; a longer one, and a last line without
// its end, are kept as they are, since nothing can be told of them. Counts the bytes kept, and
// maps an offset of the old text (the history's sent mark) to the new text's.
class LineFilter {
 public:
  LineFilter(std::function<bool(std::string_view line)> keep, std::size_t judged_bytes,
             std::optional<std::uint64_t> old_offset = std::nullopt);

  void feed(std::string_view block, FileReplacement& out);
  // Writes the last line without its end; true when a line was left out.
  bool finish(FileReplacement& out);
  // The mapped offset: where the old offset's line begins in the new text (the lines before it
  // that stay).
  std::optional<std::uint64_t> new_offset() const { return new_offset_; }

 private:
  void line_ended(FileReplacement& out);

  std::function<bool(std::string_view)> keep_;
  std::size_t judged_bytes_;
  std::optional<std::uint64_t> old_offset_;
  std::optional<std::uint64_t> new_offset_;
  std::string line_;                   // the line so far, while it may still be judged
  bool too_long_ = false;              // the line so far is being kept as it comes
  std::uint64_t old_at_ = 0;           // the old text's bytes fed so far
  std::uint64_t line_kept_start_ = 0;  // where the line being read begins in the new text
  std::uint64_t kept_ = 0;
  bool left_out_ = false;
};

}  // namespace drillkit
