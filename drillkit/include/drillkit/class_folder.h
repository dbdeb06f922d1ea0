#pragma once
// Where the class file STUDENTS.DAT lives: one setting that every program reads the same way,
// so that a whole lab records into one shared folder.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

// The value of `key` in a settings text of `key = value` lines: blanks around the key and the
// value are dropped, lines starting with `#` and lines without `=` are skipped, unknown keys
// are ignored, and the last line for the key wins. Empty when the key has no non-empty value.
std::optional<std::string> setting_value(std::string_view text, std::string_view key);

// Everything the class folder can come from, strongest first. A missing file or variable is
// nullopt.
struct ClassFolderSources {
  std::optional<std::string> option;              // --class-folder DIR
  std::optional<std::string> environment;         // DRILLTUTORS_CLASS_FOLDER
  std::optional<std::string> user_config_text;    // the user's drilltutors.conf
  std::optional<std::string> system_config_text;  // the system's drilltutors.conf
};

// A key's value in one of the settings files, with the file's name for messages.
struct ConfiguredValue {
  std::string value;
  std::string file;
};

// The key's values in the user's drilltutors.conf and then the system's, those that set one.
std::vector<ConfiguredValue> configured_values(const ClassFolderSources& sources,
                                               std::string_view key);

// The class folder and the name of the setting it came from, for messages. The current folder
// is the empty path, so that the class file is named as plainly as before.
struct ClassFolder {
  std::filesystem::path folder;
  std::string source;
};

// The first of the sources that sets a non-empty folder, else the current folder.
ClassFolder resolve_class_folder(const ClassFolderSources& sources);

// The sources as this process sees them: the option, the environment, the user's file under
// $XDG_CONFIG_HOME (else ~/.config) and the system's file.
ClassFolderSources class_folder_sources(const std::optional<std::string>& option);

// Why the folder cannot hold the class file ("No such file or directory", ...); empty when it
// is a folder this process may write into.
std::string class_folder_fault(const std::filesystem::path& folder);

// The class file in that folder.
std::filesystem::path class_file_in(const std::filesystem::path& folder);
// The answer history beside it.
std::filesystem::path history_file_in(const std::filesystem::path& folder);

}  // namespace drillkit
