// Reading and writing the HandOver file. A write goes to a temporary file in the same
// folder, is synced and then renamed over the old file, so a crash leaves one whole file.

#include "drillkit/handover_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "unix_file.h"

namespace drillkit {
namespace {

using unix_file::Descriptor;

std::string fault(const std::filesystem::path& file, std::string_view what, int error) {
  return file.string() + ": " + std::string(what) + ": " + unix_file::error_text(error);
}

// Removes the temporary file unless it was renamed into place.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::string path) : path_(std::move(path)) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (!kept_) ::unlink(path_.c_str());
  }
  const std::string& path() const { return path_; }
  void keep() { kept_ = true; }

 private:
  std::string path_;
  bool kept_ = false;
};

}  // namespace

bool read_handover(const std::filesystem::path& file, HandOver& record, std::string& error) {
  // Non-blocking open so that a FIFO given by mistake is refused instead of waited on.
  const Descriptor fd = unix_file::open_file(file, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (!fd) {
    error = fault(file, "cannot open", errno);
    return false;
  }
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
    error = file.string() + ": " + error;
    return false;
  }
  return true;
}

bool write_handover(const std::filesystem::path& file, const HandOver& record, std::string& error) {
  std::string bytes;
  try {
    bytes = encode_handover(record);
  } catch (const std::length_error& e) {
    error = file.string() + ": cannot store the record: " + e.what();
    return false;
  }
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::string name = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  // mkostemp creates the file with mode 0600.
  Descriptor fd{::mkostemp(name.data(), O_CLOEXEC)};
  if (!fd) {
    error = fault(name, "cannot create a temporary file", errno);
    return false;
  }
  TemporaryFile temporary(name);
  if (!unix_file::write_at(fd.get(), bytes, 0)) {
    error = fault(temporary.path(), "cannot write", errno);
    return false;
  }
  if (::fsync(fd.get()) != 0 || !fd.close()) {
    error = fault(temporary.path(), "cannot sync", errno);
    return false;
  }
  if (::rename(temporary.path().c_str(), file.c_str()) != 0) {
    error = fault(file, "cannot replace", errno);
    return false;
  }
  temporary.keep();
  // The rename itself is made durable by syncing the folder; some file systems cannot
  // sync a folder (EINVAL), and there the rename stands as it is.
  const Descriptor dir = unix_file::open_file(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!dir || (::fsync(dir.get()) != 0 && errno != EINVAL)) {
    error = fault(folder, "cannot sync the folder", errno);
    return false;
  }
  return true;
}

}  // namespace drillkit
