/*
 * Cuts the round badges out of the frame picture into square art and scales that art to an icon.
 * put_badge copies one badge, using the positions in drawings.h that the frame is drawn with, so
 * moving a badge there moves the cut too. single_badge and four_badges lay out the art at its own
 * size, and icon_of_side chooses between them and resamples.
 */
#include "icon_art.h"

#include "drawings.h"

namespace icons {

namespace {

// The centre pixel and a radius on either side: 2 * 8 + 1 = 17.
constexpr int badge_side = 2 * launcher_pictures::badge_radius + 1;
constexpr int gap = 2;
// The band behind the badges in the frame: left out of the icon.
constexpr int band_colour = 1;

// Badge `badge` (0..3 from the left) of the frame, put at (x, y) of the art.
void put_badge(IconArt& art, const drillkit::StoredPicture& frame, int badge, int x, int y) {
  const int left = launcher_pictures::badge_x[badge] - launcher_pictures::badge_radius;
  const int top = launcher_pictures::badge_y - launcher_pictures::badge_radius;
  for (int row = 0; row < badge_side; ++row)
    for (int column = 0; column < badge_side; ++column) {
      // Screen positions serve as picture positions here because frame_area starts at (0, 0).
      const int colour = drillkit::picture_pixel(frame, left + column, top + row);
      art.pixels[static_cast<std::size_t>((y + row) * art.side + x + column)] =
          colour == band_colour ? transparent : static_cast<std::int8_t>(colour);
    }
}

IconArt blank(int side) {
  return {side, std::vector<std::int8_t>(static_cast<std::size_t>(side * side), transparent)};
}

}  // namespace

IconArt single_badge(const drillkit::StoredPicture& frame) {
  IconArt art = blank(badge_side);
  put_badge(art, frame, 0, 0, 0);
  return art;
}

IconArt four_badges(const drillkit::StoredPicture& frame) {
  constexpr int step = badge_side + gap;
  IconArt art = blank(2 * badge_side + gap);
  // Column is badge % 2 and row is badge / 2. With a step of 19, badge 3 lands at (19, 19) and
  // fills the 36-pixel square to its edge.
  for (int badge = 0; badge < 4; ++badge)
    put_badge(art, frame, badge, (badge % 2) * step, (badge / 2) * step);
  return art;
}

IconArt icon_of_side(const drillkit::StoredPicture& frame, int side) {
  // Below 34 pixels two badges side by side would have to shrink, so one is used.
  const IconArt source = side < 2 * badge_side ? single_badge(frame) : four_badges(frame);
  IconArt icon = blank(side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      icon.pixels[static_cast<std::size_t>(y * side + x)] =
          static_cast<std::int8_t>(source.at(x * source.side / side, y * source.side / side));
  return icon;
}

}  // namespace icons
