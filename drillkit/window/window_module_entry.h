#pragma once
// The one function that the window module exports, by an unmangled name, and its type.

#include "drillkit/platform.h"
#include "drillkit/window_settings.h"

namespace drillkit {

inline constexpr const char* window_module_entry_name = "drillkit_open_window";
// Opens the window and hands the platform over to the caller, who deletes it; throws
// std::runtime_error when the window cannot be opened.
using OpenWindow = Platform* (*)(const WindowSettings& settings);

}  // namespace drillkit
