#pragma once
// The screen written to files: its colour numbers as raw bytes, or a PNG in a palette.

#include <filesystem>
#include <string>

#include "drillkit/palette.h"
#include "drillkit/screen.h"

namespace drillkit {

// Each writer returns an empty text when the file is written, else why not: the system's
// reason when the file cannot be written (a full disk included).

// Writes the 64000 colour numbers.
std::string write_screen_raw(const Screen& screen, const std::filesystem::path& file);
// Writes the rectangle of `width` x `height` pixels at (x, y) as a PNG in the palette, each
// pixel a square of `scale` x `scale`; a rectangle that is empty or not all on the screen is
// refused.
std::string write_screen_area_png(const Screen& screen, int x, int y, int width, int height,
                                  int scale, const std::filesystem::path& file,
                                  const Palette& palette = default_palette);
// Writes a 320 x 200 PNG in the palette.
std::string write_screen_png(const Screen& screen, const std::filesystem::path& file,
                             const Palette& palette = default_palette);

}  // namespace drillkit
