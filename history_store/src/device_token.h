#pragma once
// The device token a user's programs were given when they joined a class: kept in the user's
// state folder, readable by that user only, for the server and class code it belongs to.

#include <filesystem>
#include <optional>
#include <string>

namespace history_store {

// $XDG_STATE_HOME/drilltutors/school-device.json (by default under ~/.local/state); empty
// when neither XDG_STATE_HOME nor HOME is set.
std::filesystem::path device_token_file();

// The token kept for this server and class code, if any.
std::optional<std::string> read_device_token(const std::filesystem::path& file,
                                             const std::string& server,
                                             const std::string& class_code);

// Keeps the token (replacing any other), the file made with mode 0600 in a folder of mode
// 0700 and replaced whole; empty on success, else why not.
std::string write_device_token(const std::filesystem::path& file, const std::string& server,
                               const std::string& class_code, const std::string& token);

}  // namespace history_store
