#pragma once
// The 256 code page 437 glyphs, 8 x 8, one byte a row, bit 7 the leftmost pixel.
// Compiled in from the console font when the project is built, with the glyphs the font lacks
// or draws as another character's drawn by the project (tools/glyph_table/own_glyphs.cpp):
// every code but the blank ones (0, 32, 255) shows a glyph of its own.

#include <array>
#include <cstdint>

namespace drillkit {

using Glyph = std::array<std::uint8_t, 8>;
const std::array<Glyph, 256>& cp437_glyphs();

}  // namespace drillkit
