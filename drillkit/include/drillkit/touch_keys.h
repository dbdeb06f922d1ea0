#pragma once
// The keys a wait takes, as buttons on a panel below the screen, for the window of a
// touch-screen PC (--touch-keys): laid out and drawn here, in the screen's own pixels and
// glyphs, so that the window only shows the panel and reports where it was touched.

#include <cstdint>
#include <string>
#include <vector>

#include "drillkit/accepted_keys.h"
#include "drillkit/screen.h"

namespace drillkit {

// The panel's size in screen pixels: as wide as the screen, below it.
inline constexpr int touch_panel_width = screen_width;
inline constexpr int touch_panel_height = 72;

// The keys to offer on the screen for a wait: those it names, in order, or for `any` the
// space bar alone; a choice of a few letters (yes or no) offers each letter once, as its
// capital, where the wait takes both cases.
std::vector<std::string> offered_keys(const AcceptedKeys& keys);

struct TouchKey {
  std::string key;                          // as read_key gives it
  std::string label;                        // code page 437, as the button shows it
  int x = 0, y = 0, width = 0, height = 0;  // on the panel
};

// The buttons of the keys, in their order, row by row and each row centred: as large as lets
// them all fit (from 32 pixels high down to 12). Where not all fit even then, the last
// characters are left out; the named keys (arrows, Backspace, Enter, ...) always stay.
std::vector<TouchKey> lay_out_touch_keys(const AcceptedKeys& keys);

// The button at (x, y) of the panel, or null between the buttons.
const TouchKey* touch_key_at(const std::vector<TouchKey>& layout, int x, int y);

// The panel's pixels (colour numbers, row by row): each button outlined in colour 1 with its
// label centred, colour 3 on 0.
using TouchPanel = std::vector<std::uint8_t>;
TouchPanel draw_touch_keys(const std::vector<TouchKey>& layout);

}  // namespace drillkit
