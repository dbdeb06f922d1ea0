// The history file itself. Every tutor of a class appends to the one file, often at the same
// moment, so each append holds a write lock from looking at the file's end to the sync; and the
// file lives in a folder every student can write, so it is opened like the class file.

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "drillkit/answer_history.h"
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

// The file's bytes from `offset` on (from the start when the file has become shorter), read
// under a shared lock, which waits for an append in progress so that its lines are read whole.
// Sets `read_from` to where the text begins.
std::optional<std::string> read_locked(const std::filesystem::path& file, std::uint64_t offset,
                                       std::uint64_t& read_from, std::string& error) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDONLY);
  if (!opened.fd) {
    error = file.string() + ": " + open_fault(opened, "not read");
    return std::nullopt;
  }
  const int fd = opened.fd.get();
  unix_file::lock_whole_file(fd, F_RDLCK);
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    const auto size = static_cast<std::uint64_t>(info.st_size);
    read_from = offset > size ? 0 : offset;
    std::string text(static_cast<std::size_t>(size - read_from), '\0');
    const ssize_t got =
        unix_file::read_at(fd, text.data(), text.size(), static_cast<off_t>(read_from));
    if (got >= 0) {
      text.resize(static_cast<std::size_t>(got));
      return text;
    }
  }
  error = file.string() + ": " + fault("cannot read");
  return std::nullopt;
}

}  // namespace

std::string append_history_lines(const std::filesystem::path& file,
                                 const std::vector<std::string>& lines) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDWR | O_CREAT);
  if (!opened.fd) return open_fault(opened, "not written");
  const int fd = opened.fd.get();
  if (!unix_file::lock_whole_file(fd, F_WRLCK)) return fault("cannot lock");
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

std::optional<HistoryReading> read_history_file(const std::filesystem::path& file,
                                                std::string& error) {
  std::uint64_t read_from = 0;
  const std::optional<std::string> text = read_locked(file, 0, read_from, error);
  if (!text) return std::nullopt;
  return read_history_text(*text);
}

std::optional<HistoryTail> read_history_tail(const std::filesystem::path& file,
                                             std::uint64_t offset, std::string& error) {
  std::uint64_t read_from = 0;
  const std::optional<std::string> text = read_locked(file, offset, read_from, error);
  if (!text) return std::nullopt;
  HistoryTail tail;
  std::size_t start = 0;
  for (std::size_t end = text->find('\n'); end != std::string::npos;
       start = end + 1, end = text->find('\n', start))
    if (end > start) tail.lines.push_back(text->substr(start, end - start));
  tail.end_offset = read_from + start;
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
