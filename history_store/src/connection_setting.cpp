// The history_server setting and the check of its connection string.

#include <libpq-fe.h>

#include "drillkit/class_folder.h"
#include "history_store/history_server.h"

namespace history_store {

std::string connection_string_fault(std::string_view conninfo) {
  char* parse_error = nullptr;
  PQconninfoOption* options = PQconninfoParse(std::string(conninfo).c_str(), &parse_error);
  if (options == nullptr) {
    std::string fault = parse_error ? parse_error : "cannot be read";
    PQfreemem(parse_error);
    while (!fault.empty() && fault.back() == '\n') fault.pop_back();
    return "the history server setting is not a connection string: " + fault;
  }
  std::string fault;
  for (const PQconninfoOption* option = options; option->keyword != nullptr; ++option)
    if (std::string_view(option->keyword) == "password" && option->val != nullptr &&
        option->val[0] != '\0')
      fault =
          "the history server setting contains a password; put it in ~/.pgpass or the file "
          "PGPASSFILE names instead";
  PQconninfoFree(options);
  return fault;
}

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
