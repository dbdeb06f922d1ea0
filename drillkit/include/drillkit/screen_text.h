#pragma once
// What a student sees: the text grid read back from the pixels, and the screen as a PNG.

#include <array>
#include <filesystem>
#include <string>

#include "drillkit/screen.h"

namespace drillkit {

// The code page 437 code whose glyph the cell (row, column) shows exactly, colour 3 on 0;
// 32 for an all-background cell; -1 when it shows no glyph exactly.
int read_cell(const Screen& screen, int row, int column);
// 25 lines of 40 characters, UTF-8, each line ended by '\n'; U+FFFD for an unreadable cell.
std::string screen_text(const Screen& screen);
// One row (1..25) of screen_text without its line end.
std::string screen_text_row(const Screen& screen, int row);
// Code page 437 character to its Unicode text (UTF-8).
std::string cp437_to_utf8(unsigned char code);
std::string cp437_to_utf8(std::string_view text);

using Palette = std::array<std::array<std::uint8_t, 3>, 4>;
inline constexpr Palette default_palette{
    {{0, 0, 0}, {0, 170, 170}, {170, 0, 170}, {255, 255, 255}}};

// Writes the 64000 colour numbers. Returns false when the file cannot be written.
bool write_screen_raw(const Screen& screen, const std::filesystem::path& file);
// Writes the rectangle of `width` x `height` pixels at (x, y) as a PNG in the palette, each
// pixel a square of `scale` x `scale`. Returns false when the file cannot be written or the
// rectangle is empty or not all on the screen.
bool write_screen_area_png(const Screen& screen, int x, int y, int width, int height, int scale,
                           const std::filesystem::path& file,
                           const Palette& palette = default_palette);
// Writes a 320 x 200 PNG in the palette. Returns false when the file cannot be written.
bool write_screen_png(const Screen& screen, const std::filesystem::path& file,
                      const Palette& palette = default_palette);

}  // namespace drillkit
