#include "icon_files.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace icons {

namespace {

std::string hex_colour(const std::array<std::uint8_t, 3>& rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return text;
}

}  // namespace

bool write_icon_png(const IconArt& art, const drillkit::Palette& palette,
                    const std::filesystem::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(file.c_str(), "wb"), std::fclose);
  if (!out) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(static_cast<std::size_t>(art.side) * 4);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, out.get());
  const auto side = static_cast<png_uint_32>(art.side);
  png_set_IHDR(png, info, side, side, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < art.side; ++y) {
    for (int x = 0; x < art.side; ++x) {
      const int colour = art.at(x, y);
      png_byte* pixel = &row[static_cast<std::size_t>(x) * 4];
      const auto& rgb = palette[static_cast<std::size_t>(colour == transparent ? 0 : colour)];
      pixel[0] = rgb[0];
      pixel[1] = rgb[1];
      pixel[2] = rgb[2];
      pixel[3] = colour == transparent ? 0 : 255;
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fflush(out.get()) == 0;
}

std::string icon_svg(const IconArt& art, const drillkit::Palette& palette) {
  const std::string side = std::to_string(art.side);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side +
      "\" shape-rendering=\"crispEdges\">\n";
  for (int y = 0; y < art.side; ++y)
    for (int x = 0; x < art.side;) {
      const int colour = art.at(x, y);
      int end = x + 1;
      while (end < art.side && art.at(end, y) == colour) ++end;
      if (colour != transparent)
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(end - x) + "\" height=\"1\" fill=\"" +
               hex_colour(palette[static_cast<std::size_t>(colour)]) + "\"/>\n";
      x = end;
    }
  return svg + "</svg>\n";
}

}  // namespace icons
