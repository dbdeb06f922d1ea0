#pragma once
// A title is built as layers: masks of the pixels that belong to the letters, their outline,
// their shadow, each painted onto the screen in its colours.

#include <functional>
#include <vector>

#include "drillkit/screen.h"
#include "letter_spacing.h"

namespace title_art {

// Which pixels of the screen-sized drawing area are set.
class PixelMask {
 public:
  PixelMask();
  // False outside the screen.
  bool at(int x, int y) const;
  // Throws std::out_of_range outside the screen: a title never draws beyond it.
  void set(int x, int y);

 private:
  std::vector<bool> set_;
};

// How far right a letter row is moved to slant the text: `top_lean_px` (rounded down, over
// the letters' height) at the top, none at the foot.
struct Slant {
  int top_lean_px = 0;
  int lean(int row, int height) const { return (height - 1 - row) * top_lean_px / height; }
};

// The text's ink with its left edge at `left` and its top row at `top`.
PixelMask text_mask(const PlacedText& text, int left, int top, Slant slant = {});

// The mask and every pixel that touches it, also corner to corner.
PixelMask grown(const PixelMask& mask);
// The pixels that touch the mask, also corner to corner, and are not in it.
PixelMask outline(const PixelMask& mask);
// The mask moved by (dx, dy); what leaves the screen is cut away.
PixelMask shifted(const PixelMask& mask, int dx, int dy);
// The pixels of `mask` that are not in `cut`.
PixelMask without(const PixelMask& mask, const PixelMask& cut);

// Gives the colour of a mask pixel at (x, y).
using ColourAt = std::function<int(int x, int y)>;
ColourAt solid(int colour);

// Sets every pixel of the mask to its colour; the others stay as they are.
void paint(drillkit::Screen& screen, const PixelMask& mask, const ColourAt& colour);

}  // namespace title_art
