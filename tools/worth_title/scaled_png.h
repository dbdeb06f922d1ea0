#pragma once
// A rectangle of the screen as a PNG, each pixel a square of `scale` pixels, for looking at
// artwork closely.

#include <filesystem>

#include "drillkit/screen.h"
#include "drillkit/screen_text.h"

namespace worth_title {

struct Area {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// False when the file cannot be written.
bool write_scaled_png(const drillkit::Screen& screen, Area area, int scale,
                      const std::filesystem::path& file,
                      const drillkit::Palette& palette = drillkit::default_palette);

}  // namespace worth_title
