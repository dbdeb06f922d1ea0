#include "drillkit/screen_files.h"

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace drillkit {
namespace {

// libpng reports faults by a long jump back into this function, so it holds no object
// with a destructor; the caller owns the rows and the file.
bool write_png_rows(std::FILE* out, png_bytep* rows, int width, int height,
                    const Palette& palette) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png)) != 0) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_color colours[4];
  for (int i = 0; i < 4; ++i) {
    colours[i] = {palette[static_cast<std::size_t>(i)][0], palette[static_cast<std::size_t>(i)][1],
                  palette[static_cast<std::size_t>(i)][2]};
  }
  png_init_io(png, out);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 2,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, 4);
  png_write_info(png, info);
  png_set_packing(png);  // one colour number a byte in, four pixels a byte in the file
  png_write_image(png, rows);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_screen_area_png(const Screen& screen, int x, int y, int width, int height, int scale,
                           const std::filesystem::path& file, const Palette& palette) {
  if (width < 1 || height < 1 || scale < 1 || x < 0 || y < 0 || x + width > screen_width ||
      y + height > screen_height) {
    return false;
  }
  const int file_width = width * scale;
  const int file_height = height * scale;
  std::vector<std::uint8_t> colours(static_cast<std::size_t>(file_width) * file_height);
  std::vector<png_bytep> rows(static_cast<std::size_t>(file_height));
  for (int row = 0; row < file_height; ++row) {
    png_bytep colour = colours.data() + static_cast<std::ptrdiff_t>(row) * file_width;
    rows[static_cast<std::size_t>(row)] = colour;
    for (int column = 0; column < file_width; ++column) {
      colour[column] = static_cast<std::uint8_t>(screen.pixel(x + column / scale, y + row / scale));
    }
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return false;
  bool written = write_png_rows(out, rows.data(), file_width, file_height, palette);
  return std::fclose(out) == 0 && written;
}

bool write_screen_png(const Screen& screen, const std::filesystem::path& file,
                      const Palette& palette) {
  return write_screen_area_png(screen, 0, 0, screen_width, screen_height, 1, file, palette);
}

}  // namespace drillkit
