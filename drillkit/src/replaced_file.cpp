#include "replaced_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "drillkit/file_name_text.h"
#include "unix_file.h"

namespace drillkit {
namespace {

using unix_file::Descriptor;

std::string fault(const std::filesystem::path& file, std::string_view what, int error) {
  return file_name_text(file) + ": " + std::string(what) + ": " + unix_file::error_text(error);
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

std::string replace_file_whole(const std::filesystem::path& file, std::string_view bytes,
                               mode_t mode) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  std::string name = (folder / ("." + file.filename().string() + ".XXXXXX")).string();
  // mkostemp creates the file with mode 0600, which fchmod then widens where asked to.
  Descriptor fd{::mkostemp(name.data(), O_CLOEXEC)};
  if (!fd) return fault(name, "cannot create a temporary file", errno);
  TemporaryFile temporary(name);
  if (!unix_file::write_at(fd.get(), bytes, 0))
    return fault(temporary.path(), "cannot write", errno);
  if (mode != 0600 && ::fchmod(fd.get(), mode) != 0)
    return fault(temporary.path(), "cannot set its mode", errno);
  if (::fsync(fd.get()) != 0 || !fd.close()) return fault(temporary.path(), "cannot sync", errno);
  if (::rename(temporary.path().c_str(), file.c_str()) != 0)
    return fault(file, "cannot replace", errno);
  temporary.keep();
  // The rename itself is made durable by syncing the folder; some file systems cannot
  // sync a folder (EINVAL), and there the rename stands as it is.
  const Descriptor dir = unix_file::open_file(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (!dir || (::fsync(dir.get()) != 0 && errno != EINVAL))
    return fault(folder, "cannot sync the folder", errno);
  return {};
}

}  // namespace drillkit
