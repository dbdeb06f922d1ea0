#pragma once
// A PSF console font (version 1 or 2, gzip-compressed or not) with its Unicode table.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace glyph_table {

using Glyph = std::array<std::uint8_t, 8>;  // one byte a row, bit 7 the leftmost pixel

struct PsfFont {
  std::vector<Glyph> glyphs;
  std::unordered_map<char32_t, std::size_t> glyph_of;  // code point -> glyph index

  std::optional<Glyph> glyph_for(char32_t code_point) const;
};

// Reads an 8 x 8 font; throws std::runtime_error naming the fault.
PsfFont read_psf_font(const std::filesystem::path& file);

}  // namespace glyph_table
