// The history file itself. Every tutor of a class appends to the one file, often at the same
// moment, so each append holds a write lock from looking at the file's end to the sync; and the
// file lives in a folder every student can write, so it is opened like the class file.

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "drillkit/answer_history.h"
#include "history_line_reader.h"
#include "line_splitter.h"
#include "unix_file.h"

namespace drillkit {
namespace {

std::string open_fault(const unix_file::RegularFile& opened, std::string_view not_done) {
  if (!opened.other_kind.empty())
    return "is " + std::string(opened.other_kind) + "; " + std::string(not_done);
  return "cannot open: " + unix_file::error_text(opened.error);
}

std::string fault(std::string_view what) {
  return std::string(what) + ": " + unix_file::error_text(errno);
}

constexpr std::size_t read_block_bytes = 64 * 1024;

// The history opened for reading, and its length as it was once no append was in progress.
struct OpenedHistory {
  unix_file::Descriptor fd;
  std::uint64_t length = 0;
};

// Lines are only ever added at the end, so the bytes before the length found under the shared
// lock stay as they are: the lock is given back at once, and the reading that follows, however
// long it takes, holds up no append.
std::optional<OpenedHistory> open_for_reading(const std::filesystem::path& file,
                                              std::string& error) {
  unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDONLY);
  if (!opened.fd) {
    error = file.string() + ": " + open_fault(opened, "not read");
    return std::nullopt;
  }
  const int fd = opened.fd.get();
  unix_file::lock_whole_file(fd, F_RDLCK);
  struct stat info {};
  const bool measured = ::fstat(fd, &info) == 0;
  const int stat_error = errno;
  unix_file::unlock_whole_file(fd);
  if (!measured) {
    errno = stat_error;
    error = file.string() + ": " + fault("cannot read");
    return std::nullopt;
  }
  return OpenedHistory{std::move(opened.fd), static_cast<std::uint64_t>(info.st_size)};
}

// Calls feed(block) for the bytes from `from` to `to`, one block at a time, while it returns
// true; false (errno set) on a read fault.
template <class Feed>
bool read_blocks(int fd, std::uint64_t from, std::uint64_t to, Feed feed) {
  std::string block(read_block_bytes, '\0');
  for (std::uint64_t at = from; at < to;) {
    const std::size_t wanted =
        static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), to - at));
    const ssize_t got = unix_file::read_at(fd, block.data(), wanted, static_cast<off_t>(at));
    if (got < 0) return false;
    if (got == 0) return true;  // the file became shorter: what is left is gone
    at += static_cast<std::uint64_t>(got);
    if (!feed(std::string_view(block.data(), static_cast<std::size_t>(got)))) return true;
  }
  return true;
}

}  // namespace

std::string append_history_lines(const std::filesystem::path& file,
                                 const std::vector<std::string>& lines) {
  bool locked = false;
  const unix_file::RegularFile opened = unix_file::open_locked(
      file, O_RDWR | O_CREAT, [&](int fd) { locked = unix_file::lock_whole_file(fd, F_WRLCK); });
  if (!opened.fd) return open_fault(opened, "not written");
  const int fd = opened.fd.get();
  if (!locked) return fault("cannot lock");
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fault("cannot read");
  const off_t length = info.st_size;

  std::string text;
  if (length > 0) {
    // A line torn by a crash or a full disk ends without a line end: the new lines start on
    // a line of their own, so that only the torn one is lost to a reader.
    char last = '\n';
    if (unix_file::read_at(fd, &last, 1, length - 1) != 1) return fault("cannot read");
    if (last != '\n') text += '\n';
  }
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  if (!unix_file::append_whole(fd, text, length, length)) return fault("cannot write");
  if (::fsync(fd) != 0) return fault("cannot sync");
  return {};
}

std::optional<HistoryTally> read_history_file(const std::filesystem::path& file,
                                              const HistoryEntryTaker& take, std::string& error) {
  const auto opened = open_for_reading(file, error);
  if (!opened) return std::nullopt;
  HistoryTally tally;
  HistoryLineReader reader(tally, take);
  if (!read_blocks(opened->fd.get(), 0, opened->length, [&](std::string_view block) {
        reader.feed(block);
        return true;
      })) {
    error = file.string() + ": " + fault("cannot read");
    return std::nullopt;
  }
  reader.finish();
  return tally;
}

std::optional<HistoryTail> read_history_tail(const std::filesystem::path& file,
                                             std::uint64_t offset, std::string& error,
                                             std::size_t max_bytes) {
  const auto opened = open_for_reading(file, error);
  if (!opened) return std::nullopt;
  const std::uint64_t read_from = offset > opened->length ? 0 : offset;
  HistoryTail tail;
  std::size_t taken_bytes = 0;
  LineSplitter splitter(history_line_limit);
  const bool read =
      read_blocks(opened->fd.get(), read_from, opened->length, [&](std::string_view block) {
        splitter.feed(block, [&](std::string_view line, bool too_long) {
          if (too_long || line.empty()) return;
          tail.lines.emplace_back(line);
          taken_bytes += line.size() + 1;
        });
        return taken_bytes < max_bytes;
      });
  if (!read) {
    error = file.string() + ": " + fault("cannot read");
    return std::nullopt;
  }
  // A last line without its line end may be an append cut short: it waits for the next call.
  tail.end_offset = read_from + splitter.ended_lines_bytes();
  return tail;
}

std::uint64_t read_sent_mark(const std::filesystem::path& mark_file) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(mark_file, O_RDONLY);
  if (!opened.fd) return 0;
  unix_file::lock_whole_file(opened.fd.get(), F_RDLCK);
  char text[32] = {};
  const ssize_t got = unix_file::read_at(opened.fd.get(), text, sizeof text - 1, 0);
  // strtoull would take a sign or blanks; a mark is digits only.
  if (got <= 0 || text[0] < '0' || text[0] > '9') return 0;
  char* end = nullptr;
  const unsigned long long offset = std::strtoull(text, &end, 10);
  return end != text && (*end == '\n' || *end == '\0') ? offset : 0;
}

std::string write_sent_mark(const std::filesystem::path& mark_file, std::uint64_t offset) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(mark_file, O_RDWR | O_CREAT);
  if (!opened.fd) return open_fault(opened, "not written");
  const int fd = opened.fd.get();
  if (!unix_file::lock_whole_file(fd, F_WRLCK)) return fault("cannot lock");
  const std::string text = std::to_string(offset) + "\n";
  if (!unix_file::write_at(fd, text, 0) || ::ftruncate(fd, static_cast<off_t>(text.size())) != 0)
    return fault("cannot write");
  if (::fsync(fd) != 0) return fault("cannot sync");
  return {};
}

std::string new_history_id() {
  // getentropy: the system's random source in one call, in every C library we build with
  // (also the browser's, where it asks the page's crypto).
  std::array<unsigned char, 16> bytes{};
  if (::getentropy(bytes.data(), bytes.size()) != 0) bytes = {};
  std::string id;
  char digits[3];
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    id += digits;
  }
  return id;
}

}  // namespace drillkit
