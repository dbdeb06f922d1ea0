#pragma once
// A StoredPicture as a PNG, each pixel a square of `scale` x `scale`, for looking at it.

#include <filesystem>
#include <span>

#include "drillkit/screen_text.h"

namespace balance_title {

// False when the file cannot be written.
bool write_scaled_png(std::span<const std::int16_t> picture, int scale,
                      const std::filesystem::path& file,
                      const drillkit::Palette& palette = drillkit::default_palette);

}  // namespace balance_title
