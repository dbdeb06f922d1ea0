#pragma once
// The glyphs that the project draws itself: the codes whose character the console font lacks,
// and those it draws with another character's glyph (Debian's Uni2-VGA8 draws the Greek
// letters and signs of 224 to 240 and the double lines of the box-drawing set with other
// glyphs, so that α showed as ß, Γ as ├ and ║ as │).

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "psf_font.h"

namespace glyph_table {

struct OwnGlyph {
  unsigned char code;
  // Eight rows, top first: '#' a pixel of the glyph, '.' the background.
  std::array<std::string_view, 8> rows;
};

const std::vector<OwnGlyph>& own_glyphs();

// The glyph the project draws for the code, or nothing when the font's is taken.
std::optional<Glyph> own_glyph(unsigned char code);

}  // namespace glyph_table
