#include "outputs.h"

#include <png.h>

#include <cstdio>
#include <memory>

#include "drillkit/screen_text.h"

namespace launcher_pictures {
namespace {

constexpr int words_per_line = 12;

// Writes an 8-bit RGB PNG of `width` x `height` cells, each cell `scale` pixels square and
// coloured by colour_at(x, y).
template <typename ColourAt>
bool write_png(const std::filesystem::path& file, int width, int height, int scale,
               ColourAt colour_at) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> out(std::fopen(file.c_str(), "wb"));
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
  const auto out_width = static_cast<png_uint_32>(width * scale);
  const auto out_height = static_cast<png_uint_32>(height * scale);
  png_init_io(png, out.get());
  png_set_IHDR(png, info, out_width, out_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row(3 * out_width);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const auto& rgb = drillkit::default_palette[static_cast<std::size_t>(colour_at(x, y))];
      for (int s = 0; s < scale; ++s) {
        const std::size_t at = 3 * static_cast<std::size_t>(x * scale + s);
        row[at] = rgb[0];
        row[at + 1] = rgb[1];
        row[at + 2] = rgb[2];
      }
    }
    for (int s = 0; s < scale; ++s) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string word_lists_source(const std::vector<NamedPicture>& pictures) {
  std::string text =
      "// The launcher's pictures as stored-picture words.\n"
      "// Made by tools/launcher_pictures (target update_launcher_pictures): do not edit.\n";
  for (const NamedPicture& picture : pictures) {
    text += "\nconstexpr std::int16_t launcher_" + std::string(picture.name) + "_words[] = {";
    for (std::size_t i = 0; i < picture.words.size(); ++i) {
      text += (i % words_per_line == 0) ? "\n   " : "";
      text += " " + std::to_string(picture.words[i]) + ",";
    }
    text += "\n};\n";
  }
  return text;
}

bool write_picture_png(const drillkit::StoredPicture& picture, int scale,
                       const std::filesystem::path& file) {
  const drillkit::PictureSize size = drillkit::picture_size(picture);
  return write_png(file, size.width, size.height, scale,
                   [&](int x, int y) { return drillkit::picture_pixel(picture, x, y); });
}

bool write_screen_png(const drillkit::Screen& screen, int scale,
                      const std::filesystem::path& file) {
  return write_png(file, drillkit::screen_width, drillkit::screen_height, scale,
                   [&](int x, int y) { return screen.pixel(x, y); });
}

}  // namespace launcher_pictures
