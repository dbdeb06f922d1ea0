#pragma once
// The user's own base folders, as the XDG base directory rules give them: the variable's value
// when it is an absolute path (a relative one is ignored), else the usual folder in $HOME; empty
// when neither is set.

#include <filesystem>

namespace drillkit {

// $XDG_CONFIG_HOME, else ~/.config: settings.
std::filesystem::path user_config_home();
// $XDG_STATE_HOME, else ~/.local/state: what a program keeps between runs.
std::filesystem::path user_state_home();
// $XDG_CACHE_HOME, else ~/.cache: what can be made again.
std::filesystem::path user_cache_home();

}  // namespace drillkit
