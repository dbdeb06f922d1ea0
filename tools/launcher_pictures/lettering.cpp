/*
 * Paints text by setting single pixels on the screen, so letters can stand anywhere and keep the
 * background between their strokes. Both drawing functions look glyphs up by character code and
 * read them through glyph_pixel. The big variant first passes each glyph through doubled_glyph.
 */
#include "lettering.h"

#include <array>

#include "drillkit/glyphs.h"

namespace launcher_pictures {
namespace {

using Bitmap = std::array<std::array<bool, 2 * glyph_size>, 2 * glyph_size>;

// Positions outside the glyph count as unset, so doubled_glyph can ask for neighbours at the
// edges, and adjoining letters do not affect each other. Bit 7 is the leftmost pixel, hence 7 - x.
bool glyph_pixel(const drillkit::Glyph& glyph, int x, int y) {
  if (x < 0 || x >= glyph_size || y < 0 || y >= glyph_size) return false;
  return (glyph[y] >> (7 - x)) & 1;
}

// Doubles the glyph with the EPX rule: a corner of a pixel takes the colour of its two
// neighbours on that side when they agree, so that steps become diagonals.
Bitmap doubled_glyph(const drillkit::Glyph& glyph) {
  Bitmap out{};
  for (int y = 0; y < glyph_size; ++y) {
    for (int x = 0; x < glyph_size; ++x) {
      const bool p = glyph_pixel(glyph, x, y);
      const bool up = glyph_pixel(glyph, x, y - 1);
      const bool right = glyph_pixel(glyph, x + 1, y);
      const bool left = glyph_pixel(glyph, x - 1, y);
      const bool down = glyph_pixel(glyph, x, y + 1);
      // An unset pixel with left and up set, right and down unset, gets its top left quarter set,
      // which fills the step. The two inequalities leave other shapes alone: a lone dot has four
      // equal neighbours and stays a full 2 x 2 block.
      out[2 * y][2 * x] = (left == up && left != down && up != right) ? up : p;
      out[2 * y][2 * x + 1] = (up == right && up != left && right != down) ? right : p;
      out[2 * y + 1][2 * x] = (down == left && down != right && left != up) ? left : p;
      out[2 * y + 1][2 * x + 1] = (right == down && right != up && down != left) ? down : p;
    }
  }
  return out;
}

}  // namespace

void draw_text(drillkit::Screen& screen, int x, int y, std::string_view text, int colour) {
  const auto& glyphs = drillkit::cp437_glyphs();
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast keeps codes from 128 up from becoming negative indexes where char is signed. Each
    // byte is one glyph, so text must be in code page 437, not UTF-8.
    const drillkit::Glyph& glyph = glyphs[static_cast<unsigned char>(text[i])];
    const int left = x + glyph_size * int(i);
    for (int gy = 0; gy < glyph_size; ++gy) {
      for (int gx = 0; gx < glyph_size; ++gx) {
        if (glyph_pixel(glyph, gx, gy)) screen.set_pixel(left + gx, y + gy, colour);
      }
    }
  }
}

void draw_big_text(drillkit::Screen& screen, int x, int y, std::string_view text, int colour) {
  const auto& glyphs = drillkit::cp437_glyphs();
  for (std::size_t i = 0; i < text.size(); ++i) {
    const Bitmap big = doubled_glyph(glyphs[static_cast<unsigned char>(text[i])]);
    // Letters advance by 16 pixels, in step with big_text_width, which callers use for centring.
    const int left = x + 2 * glyph_size * int(i);
    for (int by = 0; by < 2 * glyph_size; ++by) {
      for (int bx = 0; bx < 2 * glyph_size; ++bx) {
        if (big[by][bx]) screen.set_pixel(left + bx, y + by, colour);
      }
    }
  }
}

}  // namespace launcher_pictures
