/*
 * Enlarges a rectangle of the screen by repeating its pixels and writes it as an RGB PNG through
 * libpng. Rows are built and written one at a time from the top, each pixel's colour number looked
 * up in the palette. The file closes when its owner goes out of scope, on the early returns too.
 */
#include "scaled_png.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace worth_title {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

bool write_scaled_png(const drillkit::Screen& screen, Area area, int scale,
                      const std::filesystem::path& file, const drillkit::Palette& palette) {
  std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // A null png leaves info null as well, so this one test covers both allocations.
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // With no error handler given above, libpng reports a failure by jumping back to this point,
  // where setjmp then returns nonzero.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const int width = area.width * scale;
  const int height = area.height * scale;
  png_init_io(png, out.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Integer division repeats the source pixel: at scale 3, x 0 to 2 read column area.x and x 3
      // to 5 the next.
      const auto& rgb =
          palette[static_cast<std::size_t>(screen.pixel(area.x + x / scale, area.y + y / scale))];
      for (std::size_t k = 0; k < 3; ++k) row[static_cast<std::size_t>(x) * 3 + k] = rgb[k];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace worth_title
