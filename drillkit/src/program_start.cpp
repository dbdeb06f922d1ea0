/*
 * Finds sibling programs in the folder of the running executable, read from Linux's
 * /proc/self/exe, so the working directory and PATH play no part.
 */
#include "drillkit/program_start.h"

#include <unistd.h>

#include <system_error>

namespace drillkit {

std::filesystem::path program_path(std::string_view name) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return self.parent_path() / std::string(name);
}

bool program_available(std::string_view name) {
  std::filesystem::path path = program_path(name);
  // The path is empty when the link could not be read.
  return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

}  // namespace drillkit
