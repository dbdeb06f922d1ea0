#pragma once
// The settings every program reads the same way, from the user's and the system's
// drilltutors.conf, and the one the whole lab depends on: where the class file STUDENTS.DAT
// lives, so that a class records into one shared folder.
//
// A settings file holds `key = value` lines. Lines from a section header `[group NAME]` on,
// up to the next header, apply only to members of the Unix group NAME, so that one lab's PCs
// serve several classes: each class's students record into their own class's folder. Lines
// under any other header are ignored, so that a future kind of section is never read as the
// whole computer's.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

// One settings file's text and its name for messages.
struct SettingsFile {
  std::string name;
  std::string text;
  bool system_wide = false;  // the system's file, which only an administrator may write
};

// The settings that apply to one user: their files, strongest first (the user's own before
// the system's), and the names of the Unix groups the user is in.
struct UserSettings {
  std::vector<SettingsFile> files = {};
  std::vector<std::string> groups = {};
};

// A setting's value and where it came from ("/etc/drilltutors/drilltutors.conf [group
// class7a]"), for messages.
struct Setting {
  std::string value;
  std::string source;
};

// The value of `key` for the user: from the first file that sets it; within a file, from the
// first [group NAME] section (in the file's order) that sets it and whose group the user is
// in, else from the lines before the first section. Blanks around keys and values are
// dropped, lines starting with `#` and lines without `=` are skipped, unknown keys are
// ignored, within one section the last line for the key wins, and an empty value sets
// nothing. Empty when nothing sets the key.
std::optional<Setting> user_setting(const UserSettings& settings, std::string_view key);

// The value of `key` from the system's file alone, the same way: for a rule of the lab that a
// user's own file must not undo (names_from_login).
std::optional<Setting> system_setting(const UserSettings& settings, std::string_view key);

// The value of `key` in one settings text, for a user in `groups` (the same rules).
std::optional<std::string> setting_value(std::string_view text, std::string_view key,
                                         const std::vector<std::string>& groups = {});

// The settings text with `key = value` for the members of `group`: the last line for the key
// in the group's first section replaced, else the line added at that section's end, else a
// new section added at the text's end (after a comment line `# comment`, when one is given).
// Every other line stays as it was.
std::string with_group_setting(std::string_view text, std::string_view group, std::string_view key,
                               std::string_view value, std::string_view comment = {});

// The settings that apply to this process's user: the user's file under $XDG_CONFIG_HOME (else
// ~/.config), the system's file, and, when a file has a group section, the process's groups.
UserSettings this_users_settings();

// Everything the class folder can come from, strongest first. A missing option or variable
// is nullopt.
struct ClassFolderSources {
  std::optional<std::string> option;       // --class-folder DIR
  std::optional<std::string> environment;  // DRILLTUTORS_CLASS_FOLDER
  UserSettings settings;                   // class_folder = DIR
};

// The class folder and the name of the setting it came from, for messages. The current folder
// is the empty path, so that the class file is named as plainly as before.
struct ClassFolder {
  std::filesystem::path folder;
  std::string source;
};

// The first of the sources that sets a non-empty folder, else the current folder.
ClassFolder resolve_class_folder(const ClassFolderSources& sources);

// The sources as this process sees them: the option, the environment and this user's settings.
ClassFolderSources class_folder_sources(const std::optional<std::string>& option);

// Why the folder cannot hold the class file ("No such file or directory", ...); empty when it
// is a folder this process may write into.
std::string class_folder_fault(const std::filesystem::path& folder);

// The class file in that folder.
std::filesystem::path class_file_in(const std::filesystem::path& folder);
// The answer history beside it.
std::filesystem::path history_file_in(const std::filesystem::path& folder);

}  // namespace drillkit
