#pragma once
// The real platform: an SDL window showing the screen scaled up, its keyboard, square-wave
// sound and the system clock.

#include <memory>
#include <string>

#include "drillkit/palette.h"
#include "drillkit/platform.h"

namespace drillkit {

struct WindowSettings {
  std::string title;
  int scale = 3;  // whole factor; the window keeps the 4:... proportion when resized
  bool full_screen = false;
  bool mute = false;
  Palette palette = default_palette;
};

// Opens the window; throws std::runtime_error with SDL's reason when it cannot.
std::unique_ptr<Platform> make_window_platform(const WindowSettings& settings);

}  // namespace drillkit
