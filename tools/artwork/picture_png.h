#pragma once
// A stored picture as a PNG to look at.

#include <filesystem>

#include "drillkit/stored_picture.h"

namespace artwork {

// The picture in the default palette, each pixel a `scale` x `scale` square. False when the
// file cannot be written or the picture is empty or larger than the screen.
bool write_picture_png(const drillkit::StoredPicture& picture, int scale,
                       const std::filesystem::path& file);

}  // namespace artwork
