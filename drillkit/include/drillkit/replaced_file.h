#pragma once
// A file replaced whole: the new bytes go to a temporary file in the same folder, which is
// synced, given its mode (and group) and renamed over the old file, and the folder is synced;
// so a crash at any moment leaves either the old file or the new one, never a part of either.
// For the files that are rewritten rather than appended (the hand-over record, the class list,
// the class file and the history when a student's data is removed), and for those that only
// their owner may read (the class report, a student's data).

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace drillkit {

// The new file, written piece by piece, so that a large one need not be held in memory. The
// temporary file is named `.NAME.XXXXXX` and is removed unless the replacement is committed.
class FileReplacement {
 public:
  explicit FileReplacement(std::filesystem::path file);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Appends to the new file; after a fault, nothing more is written.
  void write(std::string_view bytes);
  // Syncs the new file, gives it the mode (and the group, where given), renames it over the
  // file and syncs the folder. Empty on success, else "<file>: <what failed>: <reason>", the
  // first fault since the start.
  std::string commit(mode_t mode, std::optional<gid_t> group = std::nullopt);

 private:
  std::string fail(const std::filesystem::path& file, std::string_view what);

  std::filesystem::path file_;
  std::string temporary_;
  int fd_ = -1;
  off_t written_ = 0;
  std::string fault_;
  bool committed_ = false;
};

// The new file as an output stream, written in blocks as the stream fills them, so that a
// page of any size goes to the file without being held in memory whole. What is left in the
// stream goes to the file when it is flushed or destroyed, before the replacement's commit.
class ReplacementStream : public std::ostream {
 public:
  explicit ReplacementStream(FileReplacement& replacement);
  ~ReplacementStream() override;
  ReplacementStream(const ReplacementStream&) = delete;
  ReplacementStream& operator=(const ReplacementStream&) = delete;

 private:
  class Blocks : public std::streambuf {
   public:
    explicit Blocks(FileReplacement& replacement);

   protected:
    int_type overflow(int_type character) override;
    int sync() override;

   private:
    FileReplacement& replacement_;
    char block_[64 * 1024];
  };
  Blocks blocks_;
};

// Replaces (or makes) the file with `bytes`. Empty on success, else why not, as above, with
// errno left as the reason (so that a caller can tell a full disk from other faults).
std::string replace_file_whole(const std::filesystem::path& file, std::string_view bytes,
                               mode_t mode);

}  // namespace drillkit
