/*
 * Reads text back from the screen's pixels by comparing each 8 by 8 cell with the character
 * glyphs, and converts code page 437 to UTF-8. read_cell packs a cell into a 64-bit key and looks
 * it up in a table built from the glyphs on first use. The row functions call it for each column
 * and differ in what they make of an unreadable cell: a replacement character in the UTF-8 text, a
 * space in the raw codes.
 */
#include "drillkit/screen_text.h"

#include <cstdint>
#include <unordered_map>

#include "cp437_unicode.h"
#include "drillkit/glyphs.h"

namespace drillkit {
namespace {

constexpr int blank_code = 32;
constexpr int no_glyph = -1;

std::uint64_t glyph_key(const Glyph& glyph) {
  std::uint64_t key = 0;
  // The top row ends up in the highest byte. read_cell must pack its pixels in the same order, or
  // no key would match.
  for (std::uint8_t row : glyph) key = key << 8 | row;
  return key;
}

// Glyph bits to code, built once: every code has a glyph of its own, and the empty one is the
// blank.
const std::unordered_map<std::uint64_t, int>& code_of_glyph() {
  static const std::unordered_map<std::uint64_t, int> table = [] {
    std::unordered_map<std::uint64_t, int> codes;
    const auto& glyphs = cp437_glyphs();
    for (int code = 0; code < 256; ++code)
      codes.emplace(glyph_key(glyphs[static_cast<unsigned char>(code)]), code);
    // emplace keeps the first code for a key; this assignment overrides it, so that an empty cell
    // reads as a space whichever code with an empty glyph came first.
    codes[0] = blank_code;
    return codes;
  }();
  return table;
}

void append_utf8(std::string& text, char32_t c) {
  // Handles code points up to U+FFFF, in one to three bytes. U+00E9 takes two: C0 | 3 is C3, and
  // 80 | 29 is A9.
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | c >> 6);
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | c >> 12);
    text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

int read_cell(const Screen& screen, int row, int column) {
  if (row < 1 || row > text_rows || column < 1 || column > text_columns) return no_glyph;
  std::uint64_t key = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      int colour = screen.pixel(8 * (column - 1) + x, 8 * (row - 1) + y);
      // Characters are drawn in colour 3 on 0, so a pixel of colour 1 or 2 means the cell holds a
      // drawing, or text with a drawing over it.
      if (colour != 0 && colour != 3) return no_glyph;
      key = key << 1 | (colour == 3 ? 1u : 0u);
    }
  }
  const auto& table = code_of_glyph();
  auto found = table.find(key);
  return found == table.end() ? no_glyph : found->second;
}

std::string screen_text_row(const Screen& screen, int row) {
  std::string text;
  for (int column = 1; column <= text_columns; ++column) {
    int code = read_cell(screen, row, column);
    if (code == no_glyph) {
      // U+FFFD keeps the place of an unreadable cell, so later characters stay at their columns.
      append_utf8(text, 0xFFFD);
    } else {
      text += cp437_to_utf8(static_cast<unsigned char>(code));
    }
  }
  return text;
}

std::string row_codes(const Screen& screen, int row) {
  std::string codes;
  for (int column = 1; column <= text_columns; ++column) {
    const int code = read_cell(screen, row, column);
    // Unreadable cells (-1) and code 0 both become spaces; the other codes stay as code page 437
    // bytes.
    codes += code <= 0 ? ' ' : static_cast<char>(code);
  }
  const std::size_t first = codes.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  // Trims the ends but keeps inner spaces, whose number still shows the distance between words on
  // the screen.
  return codes.substr(first, codes.find_last_not_of(' ') - first + 1);
}

std::string screen_text(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= text_rows; ++row) text += screen_text_row(screen, row) + '\n';
  return text;
}

std::string cp437_to_utf8(unsigned char code) {
  std::string text;
  append_utf8(text, cp437_unicode(code));
  return text;
}

std::string cp437_to_utf8(std::string_view text) {
  std::string utf8;
  utf8.reserve(text.size());
  for (char c : text) append_utf8(utf8, cp437_unicode(static_cast<unsigned char>(c)));
  return utf8;
}

}  // namespace drillkit
