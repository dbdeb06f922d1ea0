#pragma once
// The real platform: an SDL window showing the screen scaled up, its keyboard, square-wave
// sound and the system clock. The programs reach it through the window module (see
// window_loader.h); the timing programs link it directly.

#include <memory>

#include "drillkit/platform.h"
#include "drillkit/window_settings.h"

namespace drillkit {

// Opens the window; throws std::runtime_error with SDL's reason when it cannot.
std::unique_ptr<Platform> make_window_platform(const WindowSettings& settings);

}  // namespace drillkit
