/*
 * Collects new contents in a temporary file beside the target and puts it in place with a single
 * rename. A FileReplacement is constructed, written to any number of times and then committed; the
 * first fault is kept, turns later writes into nothing and is returned by commit. Destroying it
 * without a successful rename removes the temporary file. ReplacementStream puts a block-buffered
 * std::ostream in front of it, and must be flushed or destroyed before commit, or the last block
 * is missing from the file.
 */
#include "drillkit/replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "drillkit/file_name_text.h"
#include "unix_file.h"

namespace drillkit {

FileReplacement::FileReplacement(std::filesystem::path file) : file_(std::move(file)) {
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  // The same folder means the same file system as a rule, which rename needs; mkostemp overwrites
  // the six X's in place.
  temporary_ = (folder / ("." + file_.filename().string() + ".XXXXXX")).string();
  // mkostemp creates the file with mode 0600, which commit then widens where asked to.
  fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    fail(temporary_, "cannot create a temporary file");
    temporary_.clear();
  }
}

FileReplacement::~FileReplacement() {
  if (fd_ >= 0) ::close(fd_);
  if (!committed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

std::string FileReplacement::fail(const std::filesystem::path& file, std::string_view what) {
  // Only the first fault is recorded, since later ones tend to follow from it.
  if (fault_.empty())
    fault_ = file_name_text(file) + ": " + std::string(what) + ": " + unix_file::error_text(errno);
  return fault_;
}

void FileReplacement::write(std::string_view bytes) {
  if (!fault_.empty()) return;
  if (!unix_file::write_at(fd_, bytes, written_)) {
    fail(temporary_, "cannot write");
    return;
  }
  // Moves on only after a complete write, so the next block lands right behind this one.
  written_ += static_cast<off_t>(bytes.size());
}

std::string FileReplacement::commit(mode_t mode, std::optional<gid_t> group) {
  if (!fault_.empty()) return fault_;
  if (mode != 0600 && ::fchmod(fd_, mode) != 0) return fail(temporary_, "cannot set its mode");
  // An owner of -1 tells fchown to leave the owner as it is and change the group alone.
  if (group && ::fchown(fd_, static_cast<uid_t>(-1), *group) != 0)
    return fail(temporary_, "cannot give it the file's group");
  // The data must be on disk before the rename, or a crash could leave the new name on an
  // incomplete file.
  if (::fsync(fd_) != 0) return fail(temporary_, "cannot sync");
  const int fd = fd_;
  // Given up before close, so the destructor cannot close the same number again, even if close
  // fails.
  fd_ = -1;
  if (::close(fd) != 0) return fail(temporary_, "cannot sync");
  if (::rename(temporary_.c_str(), file_.c_str()) != 0) return fail(file_, "cannot replace");
  // Set before the folder is synced: the temporary name is gone by now, and a fault below is
  // reported with the new file already in place.
  committed_ = true;
  // The rename itself is made durable by syncing the folder; some file systems cannot
  // sync a folder (EINVAL), and there the rename stands as it is.
  const std::filesystem::path folder = file_.has_parent_path() ? file_.parent_path() : ".";
  const unix_file::Descriptor dir =
      unix_file::open_file(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!dir || (::fsync(dir.get()) != 0 && errno != EINVAL))
    return fail(folder, "cannot sync the folder");
  return {};
}

ReplacementStream::Blocks::Blocks(FileReplacement& replacement) : replacement_(replacement) {
  setp(block_, block_ + sizeof block_);
}

ReplacementStream::Blocks::int_type ReplacementStream::Blocks::overflow(int_type character) {
  // Emptying the block first guarantees room for the character that did not fit.
  sync();
  if (!traits_type::eq_int_type(character, traits_type::eof())) {
    *pptr() = traits_type::to_char_type(character);
    pbump(1);
  }
  return traits_type::not_eof(character);
}

int ReplacementStream::Blocks::sync() {
  replacement_.write({pbase(), static_cast<std::size_t>(pptr() - pbase())});
  setp(block_, block_ + sizeof block_);
  // Reports success even after a failed write; the fault waits in the FileReplacement, so callers
  // learn of it from commit and not from the stream's state.
  return 0;
}

ReplacementStream::ReplacementStream(FileReplacement& replacement)
    : std::ostream(nullptr), blocks_(replacement) {
  // The base class is built before blocks_ exists, so it starts with no buffer; setting the buffer
  // here also clears the bad state that a null one causes.
  rdbuf(&blocks_);
}

ReplacementStream::~ReplacementStream() {
  blocks_.pubsync();
}

std::string replace_file_whole(const std::filesystem::path& file, std::string_view bytes,
                               mode_t mode) {
  FileReplacement replacement(file);
  replacement.write(bytes);
  return replacement.commit(mode);
}

}  // namespace drillkit
