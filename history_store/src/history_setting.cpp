// The history_server setting and the name a class folder is stored under: plain text, no
// server, so that every build (also the browser's) has them.

#include "drillkit/class_folder.h"
#include "history_store/history_server.h"

namespace history_store {

std::string history_server_setting(const std::optional<std::string>& option,
                                   const std::optional<std::string>& user_config_text,
                                   const std::optional<std::string>& system_config_text) {
  if (option && !option->empty()) return *option;
  for (const auto& text : {user_config_text, system_config_text})
    if (text)
      if (auto value = drillkit::setting_value(*text, "history_server")) return *value;
  return {};
}

std::string class_folder_name(const std::filesystem::path& folder) {
  std::error_code error;
  const auto absolute = std::filesystem::weakly_canonical(
      folder.empty() ? std::filesystem::current_path() : folder, error);
  return error ? folder.string() : absolute.string();
}

}  // namespace history_store
