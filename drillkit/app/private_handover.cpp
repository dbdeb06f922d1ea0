/*
 * Makes an empty hand-over file in a single folder and recognises it later by that folder and the
 * name prefix. The folder is worked out from the environment on each call, so a change in between
 * makes the file unrecognised.
 */
#include "private_handover.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace drillkit {

namespace {

constexpr std::string_view name_prefix = "drill-handover-";

std::filesystem::path private_folder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && *runtime) return runtime;
  std::error_code error;
  return std::filesystem::temp_directory_path(error);
}

}  // namespace

std::filesystem::path make_private_handover_file() {
  std::filesystem::path folder = private_folder();
  // Without this check the name would be relative and the file would land in the current folder.
  if (folder.empty()) return {};
  std::string name = (folder / (std::string(name_prefix) + "XXXXXX")).string();
  int fd = ::mkstemp(name.data());
  if (fd < 0) return {};
  ::close(fd);
  return name;
}

bool is_private_handover_file(const std::filesystem::path& file) {
  return file.parent_path() == private_folder() &&
         file.filename().string().starts_with(name_prefix);
}

}  // namespace drillkit
