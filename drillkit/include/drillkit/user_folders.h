#pragma once
// The user's own base folders, as the XDG base directory rules give them: the variable's value
// when it is an absolute path (a relative one is ignored), else the usual folder in $HOME; empty
// when neither is set.

#include <filesystem>
#include <system_error>

namespace drillkit {

// $XDG_CONFIG_HOME, else ~/.config: settings.
std::filesystem::path user_config_home();
// $XDG_STATE_HOME, else ~/.local/state: what a program keeps between runs.
std::filesystem::path user_state_home();
// $XDG_CACHE_HOME, else ~/.cache: what can be made again.
std::filesystem::path user_cache_home();

// Makes `folder` for the user alone, as the XDG rules ask of a folder a program makes there:
// each missing folder on its path with mode 0700, and `folder` itself given that mode if it
// was there already (the folders above it stay as they are). The fault when it cannot, or
// when a file is in the way.
std::error_code make_private_folder(const std::filesystem::path& folder);

}  // namespace drillkit
