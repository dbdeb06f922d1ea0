#include "title_output.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

#include "drillkit/screen_text.h"

namespace timesign_title {

std::string title_words_inc(const drillkit::StoredPicture& picture) {
  if (picture.size() > list_values + 1)
    throw std::length_error("the title picture does not fit the built-in list");
  std::string text = "// Made by tools/timesign_title: the title picture's words 1 to 1050.\n";
  for (int i = 1; i <= list_values; ++i) {
    const int value = i < static_cast<int>(picture.size()) ? picture[i] : 0;
    const bool line_start = (i - 1) % 12 == 0;
    text += line_start ? "" : " ";
    text += std::to_string(value) + ",";
    if (i % 12 == 0 || i == list_values) text += "\n";
  }
  return text;
}

bool write_title_png(const drillkit::Screen& screen, int width, int height, int scale,
                     const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out.get());
  const auto png_width = static_cast<png_uint_32>(width * scale);
  const auto png_height = static_cast<png_uint_32>(height * scale);
  png_set_IHDR(png, info, png_width, png_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(png_width * 3);
  for (int y = 0; y < height * scale; ++y) {
    for (int x = 0; x < width * scale; ++x) {
      const auto& rgb = drillkit::default_palette[screen.pixel(x / scale, y / scale)];
      for (int k = 0; k < 3; ++k) row[static_cast<std::size_t>(x) * 3 + k] = rgb[k];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace timesign_title
