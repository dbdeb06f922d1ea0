#pragma once
// The window platform loaded only when a window opens: it lives, with SDL and the libraries
// SDL needs, in the module drillkit_window.so beside the program, so that a headless run
// never loads them.

#include <memory>

#include "drillkit/platform.h"
#include "drillkit/window_settings.h"

namespace drillkit {

inline constexpr const char* window_module_name = "drillkit_window.so";

// Loads the module from the folder of the running program (never from a search path) and
// opens the window. Throws std::runtime_error when the module cannot be loaded (naming
// it) or the window cannot be opened.
std::unique_ptr<Platform> load_window_platform(const WindowSettings& settings);

}  // namespace drillkit
