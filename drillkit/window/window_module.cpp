// The window module's one export, by an unmangled name so that the loader can look it up:
// opens the window platform. SDL and the libraries it loads stay inside the module.

#include <type_traits>

#include "drillkit/window_platform.h"
#include "window_module_entry.h"

extern "C" __attribute__((visibility("default"))) drillkit::Platform* drillkit_open_window(
    const drillkit::WindowSettings& settings) {
  return drillkit::make_window_platform(settings).release();
}

// The loader looks the entry up by name: the name and the type must agree with it.
static_assert(std::is_same_v<decltype(&drillkit_open_window), drillkit::OpenWindow>);
