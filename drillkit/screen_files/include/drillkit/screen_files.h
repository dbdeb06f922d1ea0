#pragma once
// The screen written to files: its colour numbers as raw bytes, or a PNG in a palette.

#include <filesystem>

#include "drillkit/palette.h"
#include "drillkit/screen.h"

namespace drillkit {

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
