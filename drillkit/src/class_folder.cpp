#include "drillkit/class_folder.h"

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <tuple>
#include <utility>

#include "drillkit/answer_history.h"
#include "drillkit/student_file.h"
#include "drillkit/user_folders.h"
#include "trimmed_text.h"

namespace drillkit {

namespace {

constexpr std::string_view class_folder_key = "class_folder";
constexpr std::string_view environment_variable = "DRILLTUTORS_CLASS_FOLDER";
constexpr const char* config_file = "drilltutors/drilltutors.conf";

// The blanks around a settings line and its parts, a Windows line end's carriage return
// among them.
constexpr std::string_view setting_blanks = " \t\r";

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

// A part of a settings text: the lines before the first header, or a header's lines.
struct Section {
  // nullopt before the first header; the group of a `[group NAME]` header; empty for any
  // other header, whose lines apply to no user.
  std::optional<std::string> group;
  std::vector<std::string_view> lines;  // the setting lines, trimmed, without comments
};

// The group of a `[group NAME]` header, "" for another header, nullopt for no header.
std::optional<std::string> section_header(std::string_view line) {
  if (line.size() < 2 || !line.starts_with('[') || !line.ends_with(']')) return std::nullopt;
  const std::string_view inside = trimmed(line.substr(1, line.size() - 2), setting_blanks);
  constexpr std::string_view group_word = "group";
  const std::string_view rest = inside.substr(std::min(inside.size(), group_word.size()));
  const std::string_view name = trimmed(rest, setting_blanks);
  const bool is_group = inside.starts_with(group_word) && !name.empty() &&
                        name.size() < rest.size() && name.find_first_of(" \t") == name.npos;
  return is_group ? std::string(name) : std::string{};
}

std::vector<Section> sections_of(std::string_view text) {
  std::vector<Section> sections(1);
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end), setting_blanks);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (line.empty() || line.starts_with('#')) continue;
    if (auto group = section_header(line))
      sections.push_back({std::move(group), {}});
    else
      sections.back().lines.push_back(line);
  }
  return sections;
}

bool has_group_section(std::string_view text) {
  const auto sections = sections_of(text);
  return std::any_of(sections.begin(), sections.end(), [](const Section& section) {
    return section.group && !section.group->empty();
  });
}

// What the section's last line for the key gives; nullopt for none or an empty value.
std::optional<std::string> value_in(const Section& section, std::string_view key) {
  std::optional<std::string> value;
  for (const std::string_view line : section.lines) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos || trimmed(line.substr(0, equals), setting_blanks) != key)
      continue;
    const std::string_view found = trimmed(line.substr(equals + 1), setting_blanks);
    value = found.empty() ? std::nullopt : std::optional<std::string>(found);
  }
  return value;
}

// The value of the key in one text for a user in `groups`, with the group whose section gave
// it (empty: the lines before the first section).
std::optional<std::pair<std::string, std::string>> setting_in_text(
    std::string_view text, std::string_view key, const std::vector<std::string>& groups) {
  const auto sections = sections_of(text);
  for (const Section& section : sections) {
    if (!section.group || section.group->empty()) continue;
    if (std::find(groups.begin(), groups.end(), *section.group) == groups.end()) continue;
    if (auto value = value_in(section, key))
      return std::pair{std::move(*value), "group " + *section.group};
  }
  if (auto value = value_in(sections.front(), key)) return std::pair{std::move(*value), ""};
  return std::nullopt;
}

// The names of the groups this process is in: its effective group and its supplementary ones.
std::vector<std::string> process_group_names() {
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> ids(static_cast<std::size_t>(std::max(count, 0)));
  if (!ids.empty())
    ids.resize(static_cast<std::size_t>(std::max(::getgroups(count, ids.data()), 0)));
  ids.push_back(::getegid());
  std::vector<std::string> names;
  std::vector<char> buffer(4096);
  for (const gid_t id : ids) {
    group entry{};
    group* found = nullptr;
    int error = 0;
    while ((error = ::getgrgid_r(id, &entry, buffer.data(), buffer.size(), &found)) == ERANGE)
      buffer.resize(buffer.size() * 2);
    if (error == 0 && found != nullptr) names.emplace_back(found->gr_name);
  }
  return names;
}

}  // namespace

std::optional<Setting> user_setting(const UserSettings& settings, std::string_view key) {
  for (const SettingsFile& file : settings.files)
    if (auto found = setting_in_text(file.text, key, settings.groups)) {
      const std::string& section = found->second;
      return Setting{found->first, section.empty() ? file.name : file.name + " [" + section + "]"};
    }
  return std::nullopt;
}

std::optional<std::string> setting_value(std::string_view text, std::string_view key,
                                         const std::vector<std::string>& groups) {
  auto found = setting_in_text(text, key, groups);
  if (!found) return std::nullopt;
  return std::move(found->first);
}

std::optional<Setting> system_setting(const UserSettings& settings, std::string_view key) {
  UserSettings system{{}, settings.groups};
  for (const SettingsFile& file : settings.files)
    if (file.system_wide) system.files.push_back(file);
  return user_setting(system, key);
}

std::string with_group_setting(std::string_view text, std::string_view group, std::string_view key,
                               std::string_view value, std::string_view comment) {
  const std::string setting = std::string(key) + " = " + std::string(value);
  std::vector<std::string_view> lines;
  for (std::string_view rest = text; !rest.empty();) {
    const auto end = rest.find('\n');
    lines.push_back(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  // Where the group's first section starts and ends, and its last line for the key.
  std::optional<std::size_t> section_start;
  std::size_t section_end = lines.size();
  std::optional<std::size_t> key_line;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = trimmed(lines[i], setting_blanks);
    if (auto header = section_header(line)) {
      if (section_start) {
        section_end = i;
        break;
      }
      if (*header == group) section_start = i;
      continue;
    }
    const auto equals = line.find('=');
    if (section_start && !line.starts_with('#') && equals != std::string_view::npos &&
        trimmed(line.substr(0, equals), setting_blanks) == key)
      key_line = i;
  }
  std::string edited;
  auto add = [&](std::string_view line) {
    edited.append(line);
    edited += '\n';
  };
  if (!section_start) {
    for (const std::string_view line : lines) add(line);
    if (!edited.empty() && !trimmed(lines.back(), setting_blanks).empty()) add("");
    if (!comment.empty()) add("# " + std::string(comment));
    add("[group " + std::string(group) + "]");
    add(setting);
    return edited;
  }
  // The new line goes after the section's last line that is not blank.
  std::size_t insert_after = section_end - 1;
  while (insert_after > *section_start && trimmed(lines[insert_after], setting_blanks).empty())
    --insert_after;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (key_line && i == *key_line) {
      add(setting);
      continue;
    }
    add(lines[i]);
    if (!key_line && i == insert_after) add(setting);
  }
  return edited;
}

UserSettings this_users_settings() {
  UserSettings settings;
  const std::tuple<std::filesystem::path, std::string, bool> files[] = {
      {user_config_home(), "the user's drilltutors.conf", false},
      {std::filesystem::path(DRILL_SYSCONFDIR), DRILL_SYSCONFDIR "/drilltutors/drilltutors.conf",
       true},
  };
  bool any_group_section = false;
  for (const auto& [folder, name, system_wide] : files) {
    if (folder.empty()) continue;
    if (auto text = file_text(folder / config_file)) {
      any_group_section = any_group_section || has_group_section(*text);
      settings.files.push_back({name, std::move(*text), system_wide});
    }
  }
  // The groups are looked up only where a file asks, as the group database may be a
  // directory server.
  if (any_group_section) settings.groups = process_group_names();
  return settings;
}

ClassFolder resolve_class_folder(const ClassFolderSources& sources) {
  if (sources.option && !sources.option->empty()) return {*sources.option, "--class-folder"};
  if (sources.environment && !sources.environment->empty())
    return {*sources.environment, std::string(environment_variable)};
  if (auto setting = user_setting(sources.settings, class_folder_key))
    return {setting->value, setting->source};
  return {{}, "the current folder"};
}

ClassFolderSources class_folder_sources(const std::optional<std::string>& option) {
  return {option, non_empty(std::getenv(std::string(environment_variable).c_str())),
          this_users_settings()};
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
