#pragma once
// The icon as the files a desktop looks for: PNGs with transparency, and an SVG of square
// pixels that stays crisp at any size.

#include <filesystem>
#include <string>

#include "drillkit/palette.h"
#include "icon_art.h"

namespace icons {

// False when the file cannot be written.
bool write_icon_png(const IconArt& art, const drillkit::Palette& palette,
                    const std::filesystem::path& file);

// One rectangle for each run of a colour along a row, drawn with crisp edges.
std::string icon_svg(const IconArt& art, const drillkit::Palette& palette);

}  // namespace icons
