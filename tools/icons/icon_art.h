#pragma once
// The desktop icon: the launcher's own round badges, cut from its frame picture, at any size.

#include <cstdint>
#include <vector>

#include "drillkit/stored_picture.h"

namespace icons {

// A square of colour numbers 0..3, row by row; transparent where the frame showed the
// heading band around a badge.
struct IconArt {
  int side = 0;
  std::vector<std::int8_t> pixels;  // colour number, or transparent
  int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * side + x)]; }
};
inline constexpr std::int8_t transparent = -1;

// One badge (the plus), for the small sizes where four would be a blur.
IconArt single_badge(const drillkit::StoredPicture& frame);
// The four badges in two rows, with a gap of two pixels.
IconArt four_badges(const drillkit::StoredPicture& frame);

// The art that suits an icon of `side` pixels, scaled to it nearest-neighbour, so that every
// pixel stays one colour.
IconArt icon_of_side(const drillkit::StoredPicture& frame, int side);

}  // namespace icons
