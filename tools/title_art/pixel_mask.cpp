/*
 * Turns placed text into a mask of its ink, derives further masks from that one and paints them.
 * Each derived mask is new and is made by asking of every screen pixel whether it belongs, so one
 * source can serve several layers. Reading off the screen gives false, which lets neighbour tests
 * and shifts run over the edges; setting a pixel there throws.
 */
#include "pixel_mask.h"

#include <stdexcept>

namespace title_art {

namespace {

using drillkit::screen_height;
using drillkit::screen_width;

bool on_screen(int x, int y) {
  return x >= 0 && y >= 0 && x < screen_width && y < screen_height;
}

// The pixel itself counts as a neighbour, so a grown mask keeps its own pixels.
bool touches(const PixelMask& mask, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (mask.at(x + dx, y + dy)) return true;
  return false;
}

// A new mask of the pixels for which keep(x, y) holds.
template <typename Keep>
PixelMask select(Keep keep) {
  PixelMask selected;
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (keep(x, y)) selected.set(x, y);
  return selected;
}

}  // namespace

PixelMask::PixelMask() : set_(static_cast<std::size_t>(screen_width * screen_height), false) {}

bool PixelMask::at(int x, int y) const {
  // The range test must come first: x = -1 in row 1 would otherwise read the last pixel of row 0.
  return on_screen(x, y) && set_[y * screen_width + x];
}

void PixelMask::set(int x, int y) {
  if (!on_screen(x, y)) throw std::out_of_range("the title reaches outside the screen");
  set_[y * screen_width + x] = true;
}

PixelMask text_mask(const PlacedText& text, int left, int top, Slant slant) {
  PixelMask mask;
  for (const PlacedLetter& placed : text.letters) {
    const LetterBitmap& letter = *placed.letter;
    for (int row = 0; row < letter.height(); ++row)
      for (int column = 0; column < letter.width(); ++column)
        if (letter.ink(column, row))
          mask.set(left + placed.x + column + slant.lean(row, letter.height()), top + row);
  }
  return mask;
}

PixelMask grown(const PixelMask& mask) {
  return select([&](int x, int y) { return touches(mask, x, y); });
}

PixelMask outline(const PixelMask& mask) {
  return without(grown(mask), mask);
}

PixelMask shifted(const PixelMask& mask, int dx, int dy) {
  // Looks back to where the pixel came from: with dx = 1, column 5 takes what column 4 held.
  return select([&](int x, int y) { return mask.at(x - dx, y - dy); });
}

PixelMask without(const PixelMask& mask, const PixelMask& cut) {
  return select([&](int x, int y) { return mask.at(x, y) && !cut.at(x, y); });
}

ColourAt solid(int colour) {
  return [colour](int, int) { return colour; };
}

void paint(drillkit::Screen& screen, const PixelMask& mask, const ColourAt& colour) {
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if (mask.at(x, y)) screen.set_pixel(x, y, colour(x, y));
}

}  // namespace title_art
