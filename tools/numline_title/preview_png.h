#pragma once
// A picture as a PNG, each pixel a square of `scale` pixels, in the screen's palette.

#include <filesystem>

#include "drillkit/stored_picture.h"

namespace numline_title {

// Returns false when the file cannot be written.
bool write_preview_png(const drillkit::StoredPicture& picture, int scale,
                       const std::filesystem::path& file);

}  // namespace numline_title
