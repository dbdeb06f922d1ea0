#include "drillkit/class_folder.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "drillkit/answer_history.h"
#include "drillkit/student_file.h"

namespace drillkit {

namespace {

constexpr std::string_view class_folder_key = "class_folder";
constexpr std::string_view environment_variable = "DRILLTUTORS_CLASS_FOLDER";
constexpr const char* config_file = "drilltutors/drilltutors.conf";

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r";
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::optional<std::string> non_empty(const char* value) {
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

std::optional<std::string> file_text(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The base folder of the user's settings as the XDG base directory rules give it: a relative
// XDG_CONFIG_HOME is ignored.
std::optional<std::filesystem::path> user_config_home() {
  if (auto xdg = non_empty(std::getenv("XDG_CONFIG_HOME")); xdg && xdg->front() == '/')
    return std::filesystem::path(*xdg);
  if (auto home = non_empty(std::getenv("HOME"))) return std::filesystem::path(*home) / ".config";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> setting_value(std::string_view text, std::string_view key) {
  std::optional<std::string> value;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto equals = line.find('=');
    if (line.starts_with('#') || equals == std::string_view::npos) continue;
    if (trimmed(line.substr(0, equals)) != key) continue;
    const std::string_view found = trimmed(line.substr(equals + 1));
    value = found.empty() ? std::nullopt : std::optional<std::string>(found);
  }
  return value;
}

std::vector<ConfiguredValue> configured_values(const ClassFolderSources& sources,
                                               std::string_view key) {
  const std::pair<const std::optional<std::string>&, const char*> files[] = {
      {sources.user_config_text, "the user's drilltutors.conf"},
      {sources.system_config_text, DRILL_SYSCONFDIR "/drilltutors/drilltutors.conf"},
  };
  std::vector<ConfiguredValue> values;
  for (const auto& [text, name] : files)
    if (text)
      if (auto value = setting_value(*text, key)) values.push_back({std::move(*value), name});
  return values;
}

ClassFolder resolve_class_folder(const ClassFolderSources& sources) {
  if (sources.option && !sources.option->empty()) return {*sources.option, "--class-folder"};
  if (sources.environment && !sources.environment->empty())
    return {*sources.environment, std::string(environment_variable)};
  const std::vector<ConfiguredValue> configured = configured_values(sources, class_folder_key);
  if (!configured.empty()) return {configured.front().value, configured.front().file};
  return {{}, "the current folder"};
}

ClassFolderSources class_folder_sources(const std::optional<std::string>& option) {
  ClassFolderSources sources;
  sources.option = option;
  sources.environment = non_empty(std::getenv(std::string(environment_variable).c_str()));
  if (auto home = user_config_home()) sources.user_config_text = file_text(*home / config_file);
  sources.system_config_text = file_text(std::filesystem::path(DRILL_SYSCONFDIR) / config_file);
  return sources;
}

std::string class_folder_fault(const std::filesystem::path& folder) {
  const std::filesystem::path checked = folder.empty() ? "." : folder;
  std::error_code error;
  if (!std::filesystem::is_directory(checked, error))
    return error ? error.message() : std::strerror(ENOTDIR);
  if (::access(checked.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return {};
}

// A setting of "." names the current folder as plainly as no setting does, and its class file
// is named the same way in every message.
std::filesystem::path class_file_in(const std::filesystem::path& folder) {
  if (folder == ".") return student_file_name;
  return folder / student_file_name;
}

std::filesystem::path history_file_in(const std::filesystem::path& folder) {
  return folder / history_file_name;
}

}  // namespace drillkit
