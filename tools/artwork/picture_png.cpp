/*
 * Draws the stored picture on an in-memory screen and has the area it covers written as a PNG.
 */
#include "picture_png.h"

#include "drillkit/screen.h"
#include "drillkit/screen_files.h"

namespace artwork {

bool write_picture_png(const drillkit::StoredPicture& picture, int scale,
                       const std::filesystem::path& file) {
  const drillkit::PictureSize size = drillkit::picture_size(picture);
  drillkit::Screen screen;
  screen.copy_to(0, 0, picture, drillkit::CopyMode::replace);
  // An empty result from the writer counts as failure.
  return drillkit::write_screen_area_png(screen, 0, 0, size.width, size.height, scale, file)
      .empty();
}

}  // namespace artwork
