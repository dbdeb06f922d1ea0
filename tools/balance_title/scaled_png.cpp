/*
 * Writes a stored picture as an 8-bit RGB PNG through libpng, building and handing over one
 * enlarged row at a time in a single reused buffer.
 */
#include "scaled_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "drillkit/stored_picture.h"

namespace balance_title {

bool write_scaled_png(std::span<const std::int16_t> picture, int scale,
                      const std::filesystem::path& file, const drillkit::Palette& palette) {
  drillkit::PictureSize size = drillkit::picture_size(picture);
  int width = size.width * scale;
  int height = size.height * scale;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), &std::fclose);
  if (!out || width == 0 || height == 0) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null info covers failure of either create call.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Allocated before setjmp, so that an error jump out of a later libpng call does not skip the
  // vector's destructor.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  // With no error handler given, libpng reports an error in the calls below by jumping back here,
  // with a nonzero value.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats source pixels: at scale 3, x 0 to 2 read column 0 and x 3 reads
      // column 1.
      const auto& rgb = palette[drillkit::picture_pixel(picture, x / scale, y / scale)];
      for (int channel = 0; channel < 3; ++channel)
        row[static_cast<std::size_t>(x) * 3 + channel] = rgb[channel];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace balance_title
