#include "locked_rewrite.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

#include "unix_file.h"

namespace drillkit {
namespace {

constexpr std::size_t block_bytes = 64 * 1024;

std::string fault(const std::filesystem::path& file, std::string_view what) {
  return file.string() + ": " + std::string(what) + ": " + unix_file::error_text(errno);
}

}  // namespace

std::string rewrite_under_lock(const std::filesystem::path& file, const Rewrite& rewrite,
                               Rewritten& done) {
  done = Rewritten::unchanged;
  bool locked = false;
  unix_file::RegularFile opened = unix_file::open_locked(
      file, O_RDWR, [&](int fd) { locked = unix_file::lock_whole_file(fd, F_WRLCK); });
  if (!opened.fd) {
    if (opened.other_kind.empty() && opened.error == ENOENT) {
      done = Rewritten::missing;
      return {};
    }
    if (!opened.other_kind.empty())
      return file.string() + ": is " + std::string(opened.other_kind) + "; not changed";
    errno = opened.error;
    return fault(file, "cannot open");
  }
  const int fd = opened.fd.get();
  if (!locked) return fault(file, "cannot lock");
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fault(file, "cannot read");
  FileReplacement replacement(file);
  std::string block(block_bytes, '\0');
  for (off_t at = 0; at < info.st_size;) {
    const ssize_t got = unix_file::read_at(fd, block.data(), block.size(), at);
    if (got < 0) return fault(file, "cannot read");
    if (got == 0) break;
    rewrite.feed(std::string_view(block.data(), static_cast<std::size_t>(got)), replacement);
    at += got;
  }
  if (!rewrite.finish(replacement)) return {};
  // The new file is the teacher's, with the old one's mode and group, so that every student
  // who could write the old one can write it.
  if (const std::string failed = replacement.commit(info.st_mode & 07777, info.st_gid);
      !failed.empty())
    return failed;
  done = Rewritten::replaced;
  return {};
}

LineFilter::LineFilter(std::function<bool(std::string_view)> keep, std::size_t judged_bytes,
                       std::optional<std::uint64_t> old_offset)
    : keep_(std::move(keep)), judged_bytes_(judged_bytes), old_offset_(old_offset) {}

void LineFilter::line_ended(FileReplacement& out) {
  // The first line that ends after the old offset is the first one not yet taken: the new
  // offset is where it begins (a line the offset falls inside is taken again).
  const bool kept = too_long_ || keep_(line_);
  if (old_offset_ && !new_offset_ && old_at_ > *old_offset_) new_offset_ = line_kept_start_;
  if (kept) {
    if (!too_long_) out.write(line_);
    out.write("\n");
    kept_ += (too_long_ ? 0 : line_.size()) + 1;
  } else {
    left_out_ = true;
  }
  line_.clear();
  too_long_ = false;
  line_kept_start_ = kept_;
}

void LineFilter::feed(std::string_view block, FileReplacement& out) {
  while (!block.empty()) {
    const std::size_t end = block.find('\n');
    const std::string_view piece = block.substr(0, end);
    if (!too_long_ && line_.size() + piece.size() > judged_bytes_) {
      // Too long to judge: what there is of it goes out as it is, and the rest follows.
      too_long_ = true;
      out.write(line_);
      kept_ += line_.size();
      line_.clear();
    }
    if (too_long_) {
      out.write(piece);
      kept_ += piece.size();
    } else {
      line_.append(piece);
    }
    if (end == std::string_view::npos) {
      old_at_ += block.size();
      return;
    }
    old_at_ += end + 1;
    line_ended(out);
    block.remove_prefix(end + 1);
  }
}

bool LineFilter::finish(FileReplacement& out) {
  // An offset at the end: after the last whole line (a torn last one is not taken yet).
  if (old_offset_ && !new_offset_) new_offset_ = line_kept_start_;
  if (!line_.empty()) out.write(line_);
  return left_out_;
}

}  // namespace drillkit
