#pragma once
// The 256 code page 437 glyphs, 8 x 8, one byte a row, bit 7 the leftmost pixel.
// Compiled in from the console font when the project is built.

#include <array>
#include <cstdint>

namespace drillkit {

using Glyph = std::array<std::uint8_t, 8>;
const std::array<Glyph, 256>& cp437_glyphs();
// True for a code whose own character the font lacks, drawn with the nearest glyph it has.
bool cp437_glyph_is_stand_in(unsigned char code);

}  // namespace drillkit
