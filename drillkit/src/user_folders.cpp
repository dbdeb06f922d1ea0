/*
 * Looks up the user's configuration, state and cache folders in the environment, and creates a
 * folder with access for its owner alone. The three lookups share one rule and do not touch the
 * disk. An empty path means that neither variable gave an answer, so a caller tests for it before
 * appending a name.
 */
#include "drillkit/user_folders.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

namespace drillkit {
namespace {

std::filesystem::path base_folder(const char* variable, const char* under_home) {
  // A relative value counts as unset: XDG_CACHE_HOME=tmp with HOME=/home/ann gives
  // /home/ann/.cache.
  if (const char* value = std::getenv(variable); value != nullptr && value[0] == '/') return value;
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    return std::filesystem::path(home) / under_home;
  return {};
}

}  // namespace

std::filesystem::path user_config_home() {
  return base_folder("XDG_CONFIG_HOME", ".config");
}
std::filesystem::path user_state_home() {
  return base_folder("XDG_STATE_HOME", ".local/state");
}
std::filesystem::path user_cache_home() {
  return base_folder("XDG_CACHE_HOME", ".cache");
}

std::error_code make_private_folder(const std::filesystem::path& folder) {
  const auto fault = [](int error) { return std::error_code(error, std::generic_category()); };
  std::filesystem::path made;
  for (const auto& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0) continue;
    // A folder that is there already; some file systems say so otherwise than with EEXIST
    // (the browser build's, for the root folder, with EINVAL).
    const int error = errno;
    struct stat info {};
    if (error != EEXIST && (::stat(made.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)))
      return fault(error);
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return fault(errno);
  if (!S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  // Parents that already existed keep their mode. The last folder alone is brought to 0700, which
  // also restores bits the umask took from mkdir.
  if ((info.st_mode & 07777) != 0700 && ::chmod(folder.c_str(), 0700) != 0) return fault(errno);
  return {};
}

}  // namespace drillkit
