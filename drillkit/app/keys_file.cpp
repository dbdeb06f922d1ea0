#include "keys_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "drillkit/file_name_text.h"
#include "drillkit/utf8_text.h"
#include "private_file.h"

namespace drillkit {

namespace {

// The largest keys file taken: thousands of lessons' keys, while the keys read from it (some
// 32 bytes each in memory) stay within a few tens of megabytes.
constexpr std::size_t keys_file_limit = 1024 * 1024;
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// The bytes of the keys file, at most the limit: a regular file, or standard input for "-"
// (which may be a pipe). Anything else is refused before it is read, so that a device such as
// /dev/zero never fills the memory and a FIFO without a writer never holds the program.
std::optional<std::string> keys_file_bytes(const std::string& file, std::string& error) {
  const std::string name =
      "the keys file " + (file == "-" ? "(standard input)" : file_name_text(file));
  auto fault = [&](const std::string& why) {
    error = name + ": " + why;
    return std::nullopt;
  };
  // Closes the file when the reading ends, whichever way.
  struct OpenFile {
    int fd = -1;
    ~OpenFile() {
      if (fd >= 0) ::close(fd);
    }
  } opened;
  int fd = STDIN_FILENO;
  if (file != "-") {
    do {
      opened.fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    } while (opened.fd < 0 && errno == EINTR);
    if (opened.fd < 0) return fault(std::string("cannot open: ") + std::strerror(errno));
    struct stat info {};
    if (::fstat(opened.fd, &info) != 0)
      return fault(std::string("cannot read: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return fault("not a regular file");
    fd = opened.fd;
  }
  std::string bytes(keys_file_limit + 1, '\0');
  std::size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t count = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (count == 0) break;
    if (count < 0) {
      if (errno == EINTR) continue;
      return fault(std::string("cannot read: ") + std::strerror(errno));
    }
    got += static_cast<std::size_t>(count);
  }
  if (got > keys_file_limit) return fault("larger than 1 MiB, more keys than any run takes");
  bytes.resize(got);
  return bytes;
}

}  // namespace

std::optional<std::string> read_keys_file(const std::string& file, std::string& error) {
  const std::optional<std::string> read = keys_file_bytes(file, error);
  if (!read) return std::nullopt;
  std::string_view text = *read;
  // The keys that a hand-over passed on are this run's now: their file has done its job.
  if (is_private_file(PrivateFile::keys, file)) std::remove(file.c_str());
  // An editor's mark of UTF-8 at the start is no key.
  if (text.starts_with(byte_order_mark)) text.remove_prefix(byte_order_mark.size());
  // Checked before the line ends go, which could otherwise join the halves of a broken
  // sequence into a character.
  if (auto at = invalid_utf8_at(text)) {
    error = file_name_text(file) + ": the keys are not valid UTF-8 (at byte " +
            std::to_string(*at + 1) + ")";
    return std::nullopt;
  }
  std::string script;
  for (char c : text)
    if (c != '\n' && c != '\r') script += c;  // line ends are written as {enter}
  return script;
}

}  // namespace drillkit
