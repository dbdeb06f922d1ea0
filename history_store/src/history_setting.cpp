// The history_server setting and the name a class folder is stored under: plain text, no
// server, so that every build (also the browser's) has them.

#include "drillkit/class_folder.h"
#include "history_store/history_server.h"

namespace history_store {

std::string history_server_setting(const std::optional<std::string>& option,
                                   const drillkit::UserSettings& settings) {
  if (option && !option->empty()) return *option;
  if (auto setting = drillkit::user_setting(settings, "history_server")) return setting->value;
  return {};
}

std::string class_folder_name(const std::filesystem::path& folder) {
  std::error_code error;
  const auto absolute = std::filesystem::weakly_canonical(
      folder.empty() ? std::filesystem::current_path() : folder, error);
  return error ? folder.string() : absolute.string();
}

}  // namespace history_store
