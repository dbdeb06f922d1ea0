/*
 * Picks a per-user folder for libX11's compiled Compose table and announces it through the
 * environment.
 */
#include "compose_cache.h"

#include <cstdlib>

#include "drillkit/user_folders.h"

namespace drillkit {

std::filesystem::path compose_cache_folder(uid_t user) {
  const char* chosen = std::getenv("XCOMPOSECACHE");
  const char* display = std::getenv("DISPLAY");
  // A variable that is set but empty counts as not set.
  if (user == 0 || (chosen != nullptr && chosen[0] != '\0') || display == nullptr ||
      display[0] == '\0')
    return {};
  const std::filesystem::path cache = user_cache_home();
  return cache.empty() ? cache : cache / "drilltutors" / "compose";
}

bool use_compose_cache(const std::filesystem::path& folder) {
  // The folder comes first, so the variable never names one that could not be made.
  return !make_private_folder(folder) && ::setenv("XCOMPOSECACHE", folder.c_str(), 1) == 0;
}

}  // namespace drillkit
