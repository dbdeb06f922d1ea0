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
#include "drillkit/file_name_text.h"
#include "drillkit/pending_records.h"
#include "history_line_reader.h"
#include "line_splitter.h"
#include "patient_lock.h"
#include "unix_file.h"

namespace drillkit {
namespace {

std::string fault(std::string_view what) {
  return std::string(what) + ": " + unix_file::error_text(errno);
}

constexpr std::size_t read_block_bytes = 64 * 1024;

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// The lines, kept for a later run when the lock stayed taken; the outcome with what to say.
HistoryAppend keep_pending(const std::filesystem::path& file, const std::vector<std::string>& lines,
                           const LockPatience& patience) {
  const std::string busy = "still busy after " + seconds_text(patience.give_up_after_s) + " s; ";
  if (lines.empty()) return {Recorded::pending, {}};
  std::string error;
  const auto kept = keep_pending_lines(file, lines, error);
  if (!kept) return {Recorded::not_written, busy + "the lines are not kept: " + error};
  return {Recorded::pending,
          busy + "the lines are kept in " + file_name_text(*kept) + " and go in with a later run"};
}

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
    error = file_name_text(file) + ": " + unix_file::open_fault(opened, "not read");
    return std::nullopt;
  }
  const int fd = opened.fd.get();
  const LockPatience patience = reader_patience();
  if (PatientLock(patience, file).lock(fd, F_RDLCK) == unix_file::LockWait::timed_out) {
    error = file_name_text(file) + ": busy: another program has held its lock for " +
            seconds_text(patience.give_up_after_s) + " s; not read";
    return std::nullopt;
  }
  struct stat info {};
  const bool measured = ::fstat(fd, &info) == 0;
  const int stat_error = errno;
  unix_file::unlock_whole_file(fd);
  if (!measured) {
    errno = stat_error;
    error = file_name_text(file) + ": " + fault("cannot read");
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

HistoryAppend append_history_lines(const std::filesystem::path& file,
                                   const std::vector<std::string>& lines,
                                   const LockPatience& patience) {
  const auto not_written = [](std::string why) {
    return HistoryAppend{Recorded::not_written, std::move(why)};
  };
  const auto [opened, lock] = open_for_writing(file, O_RDWR | O_CREAT, patience);
  if (!opened.fd) return not_written(unix_file::open_fault(opened, "not written"));
  const int fd = opened.fd.get();
  switch (lock) {
    case unix_file::LockWait::locked:
      break;
    case unix_file::LockWait::refused:
      return not_written(fault("cannot lock"));
    case unix_file::LockWait::timed_out:
      return keep_pending(file, lines, patience);
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) return not_written(fault("cannot read"));
  const off_t length = info.st_size;

  // Lines that earlier runs kept pending go first: they were written before these.
  const std::vector<PendingFile> pending = pending_lines_for(file);
  std::string text;
  for (const PendingFile& kept : pending)
    for (const std::string& line : kept.lines) text += line + '\n';
  for (const std::string& line : lines) text += line + '\n';
  if (text.empty()) return {};
  if (length > 0) {
    // A line torn by a crash or a full disk ends without a line end: the new lines start on
    // a line of their own, so that only the torn one is lost to a reader.
    char last = '\n';
    if (unix_file::read_at(fd, &last, 1, length - 1) != 1) return not_written(fault("cannot read"));
    if (last != '\n') text.insert(0, 1, '\n');
  }
  if (!unix_file::append_whole(fd, text, length, length)) return not_written(fault("cannot write"));
  if (::fdatasync(fd) != 0) return not_written(fault("cannot sync"));
  remove_pending(pending);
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
    error = file_name_text(file) + ": " + fault("cannot read");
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
    error = file_name_text(file) + ": " + fault("cannot read");
    return std::nullopt;
  }
  // A last line without its line end may be an append cut short: it waits for the next call.
  tail.end_offset = read_from + splitter.ended_lines_bytes();
  return tail;
}

std::uint64_t read_sent_mark(const std::filesystem::path& mark_file) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(mark_file, O_RDONLY);
  if (!opened.fd) return 0;
  // A mark that cannot be read now is 0: the lines are sent again, which their ids make
  // harmless.
  if (PatientLock(reader_patience(), mark_file).lock(opened.fd.get(), F_RDLCK) ==
      unix_file::LockWait::timed_out)
    return 0;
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
  if (!opened.fd) return unix_file::open_fault(opened, "not written");
  const int fd = opened.fd.get();
  const LockPatience patience = reader_patience();
  switch (PatientLock(patience, mark_file).lock(fd, F_WRLCK)) {
    case unix_file::LockWait::locked:
      break;
    case unix_file::LockWait::refused:
      return fault("cannot lock");
    case unix_file::LockWait::timed_out:
      return "busy: another program has held its lock for " +
             seconds_text(patience.give_up_after_s) + " s; not written";
  }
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
