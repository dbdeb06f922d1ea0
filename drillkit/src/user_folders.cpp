#include "drillkit/user_folders.h"

#include <cstdlib>

namespace drillkit {
namespace {

std::filesystem::path base_folder(const char* variable, const char* under_home) {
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

}  // namespace drillkit
