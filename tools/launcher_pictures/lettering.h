#pragma once
// Lettering for pictures: the code page 437 glyphs at any pixel position and in any colour,
// at their own size or twice it with smoothed diagonals.

#include <string_view>

#include "drillkit/screen.h"

namespace launcher_pictures {

inline constexpr int glyph_size = 8;

// Paints the set pixels of each glyph in `colour`; the other pixels are left as they are.
void draw_text(drillkit::Screen& screen, int x, int y, std::string_view text, int colour);
// As draw_text with every glyph doubled to 16 x 16, its steps rounded off.
void draw_big_text(drillkit::Screen& screen, int x, int y, std::string_view text, int colour);

inline int text_width(std::string_view text) {
  return glyph_size * int(text.size());
}
inline int big_text_width(std::string_view text) {
  return 2 * text_width(text);
}

}  // namespace launcher_pictures
