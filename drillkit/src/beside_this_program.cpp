/*
 * Finds a file in the running executable's own folder through its /proc link.
 */
#include "drillkit/beside_this_program.h"

#include <string>
#include <system_error>

namespace drillkit {

std::filesystem::path beside_this_program(std::string_view name) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  // Going on with the empty `self` would name a file in the current folder.
  if (error) return {};
  return self.parent_path() / std::string(name);
}

}  // namespace drillkit
