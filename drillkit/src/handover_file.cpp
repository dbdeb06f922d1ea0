// Reading and writing the HandOver file. A write replaces the file whole (replaced_file.h),
// so a crash leaves one whole file.

#include "drillkit/handover_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "drillkit/replaced_file.h"
#include "unix_file.h"

namespace drillkit {
namespace {

using unix_file::Descriptor;

// errno is handed in by value, so building the strings here can't change the code that is
// reported.
std::string fault(const std::filesystem::path& file, std::string_view what, int error) {
  return file.string() + ": " + std::string(what) + ": " + unix_file::error_text(error);
}

}  // namespace

bool read_handover(const std::filesystem::path& file, HandOver& record, std::string& error) {
  // Non-blocking open so that a FIFO given by mistake is refused instead of waited on.
  const Descriptor fd = unix_file::open_file(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (!fd) {
    error = fault(file, "cannot open", errno);
    return false;
  }
  // Asks the open descriptor and not the path, so the answer holds for the very file that is read
  // below, even if the path is replaced meanwhile.
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    error = fault(file, "cannot read", errno);
    return false;
  }
  if (!S_ISREG(info.st_mode)) {
    error = file.string() + ": not a regular file";
    return false;
  }
  const std::size_t limit = max_handover_file_size();
  // One byte more than the longest record, so that a file of exactly the limit can be told from a
  // longer one without reading all of it.
  std::string bytes(limit + 1, '\0');
  const ssize_t got = unix_file::read_at(fd.get(), bytes.data(), bytes.size(), 0);
  if (got < 0) {
    error = fault(file, "cannot read", errno);
    return false;
  }
  if (static_cast<std::size_t>(got) > limit) {
    error = file.string() + ": too long for a hand-over record (more than " +
            std::to_string(limit) + " bytes)";
    return false;
  }
  bytes.resize(static_cast<std::size_t>(got));
  if (!decode_handover(bytes, record, error)) {
    // The decoder knows only fields, so the path is put in front here.
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

bool write_handover(const std::filesystem::path& file, const HandOver& record, std::string& error) {
  std::string bytes;
  // Encoded in full before the file is touched: a record that doesn't fit leaves the old file as
  // it was.
  try {
    bytes = encode_handover(record);
  } catch (const std::length_error& e) {
    error = file.string() + ": cannot store the record: " + e.what();
    return false;
  }
  // Only the owner may read or write the file, which holds a student's name. An empty text from
  // the call means success.
  error = replace_file_whole(file, bytes, 0600);
  return error.empty();
}

}  // namespace drillkit
