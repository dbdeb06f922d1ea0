/*
 * Enlarges a stored picture into a packed RGB buffer, looking its colour numbers up in the default
 * palette, and hands the buffer to libpng's simplified write API.
 */
#include "preview_png.h"

#include <png.h>

#include <cstdint>
#include <vector>

#include "drillkit/screen_text.h"

namespace numline_title {

bool write_preview_png(const drillkit::StoredPicture& picture, int scale,
                       const std::filesystem::path& file) {
  const drillkit::PictureSize size = drillkit::picture_size(picture);
  const int width = size.width * scale, height = size.height * scale;
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Integer division repeats the source pixels: at scale 3, x 0 to 2 read picture column 0 and
      // x 3 to 5 read column 1.
      const auto& colour =
          drillkit::default_palette[drillkit::picture_pixel(picture, x / scale, y / scale)];
      std::copy(colour.begin(), colour.end(), rgb.begin() + (y * width + x) * 3);
    }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // The row stride of 0 tells libpng that the rows lie end to end without padding, as rgb holds
  // them.
  const bool written =
      png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return written;
}

}  // namespace numline_title
