#pragma once
// How the window shows the screen: what the command line sets for a run in a window.

#include <string>

#include "drillkit/palette.h"

namespace drillkit {

struct WindowSettings {
  std::string title;
  std::string app_class = {};  // X11's WM_CLASS and Wayland's app id; empty: SDL's own choice
  int scale = 3;               // whole factor; the window keeps the 4:... proportion when resized
  bool full_screen = false;
  bool mute = false;
  // Reads the texts aloud through the desktop's speech service.
  bool read_aloud = false;
  // Shows the keys each wait takes below the screen, to click or touch.
  bool touch_keys = false;
  Palette palette = default_palette;
};

}  // namespace drillkit
