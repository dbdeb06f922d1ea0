/*
 * Makes uniquely named files for a run and later recognises them by folder and name prefix alone.
 * Making and recognising share the folder list and the prefixes, so both must see the same
 * environment.
 */
#include "private_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "drillkit/file_name_text.h"

namespace drillkit {

namespace {

std::string name_prefix(PrivateFile kind) {
  return kind == PrivateFile::handover ? "drill-handover-" : "drill-keys-";
}

}  // namespace

std::vector<std::filesystem::path> private_folders() {
  std::vector<std::filesystem::path> folders;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) folders.emplace_back(runtime);
  std::error_code error;
  std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
  // With XDG_RUNTIME_DIR equal to the temporary folder, the list holds it once, so no folder is
  // tried or reported twice.
  if (!error && (folders.empty() || temporary != folders.front()))
    folders.push_back(std::move(temporary));
  return folders;
}

MadeFile make_private_file(PrivateFile kind, const FileFiller& fill) {
  MadeFile made;
  for (const std::filesystem::path& folder : private_folders()) {
    std::string name = (folder / (name_prefix(kind) + "XXXXXX")).string();
    std::string fault;
    // mkostemp overwrites the six X's inside name, which from here on is the real path.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
      fault = file_name_text(folder) + ": cannot make a file: " + std::strerror(errno);
    } else {
      ::close(fd);
      // The descriptor is already closed, so fill has to open the file again by its path.
      fault = fill(name);
      if (fault.empty()) {
        made.path = name;
        // Drops the faults of earlier folders, so an error is left only when no folder worked.
        made.error.clear();
        return made;
      }
      ::unlink(name.c_str());
    }
    made.error += (made.error.empty() ? "" : "; ") + fault;
  }
  if (made.error.empty()) made.error = "no folder for private files";
  return made;
}

bool is_private_file(PrivateFile kind, const std::filesystem::path& file) {
  if (!file.filename().string().starts_with(name_prefix(kind))) return false;
  for (const std::filesystem::path& folder : private_folders())
    if (file.parent_path() == folder) return true;
  return false;
}

}  // namespace drillkit
