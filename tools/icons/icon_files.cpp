/*
 * Turns icon art into output formats, looking its colour numbers up in the palette. The PNG writer
 * expresses transparency as alpha 0, while the SVG writer leaves those pixels undrawn.
 */
#include "icon_files.h"

#include <cstdio>
#include <vector>

#include "drillkit/png_file.h"

namespace icons {

namespace {

std::string hex_colour(const std::array<std::uint8_t, 3>& rgb) {
  // Exactly enough for the hash sign, six digits and the terminating zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
  return text;
}

}  // namespace

bool write_icon_png(const IconArt& art, const drillkit::Palette& palette,
                    const std::filesystem::path& file) {
  std::vector<std::uint8_t> rgba;
  rgba.reserve(art.pixels.size() * 4);
  for (const std::int8_t colour : art.pixels) {
    // Transparent is -1 and would index far outside the palette, so it borrows colour 0; the zero
    // alpha below hides it.
    const auto& rgb = palette[static_cast<std::size_t>(colour == transparent ? 0 : colour)];
    rgba.insert(rgba.end(), rgb.begin(), rgb.end());
    rgba.push_back(colour == transparent ? 0 : 255);
  }
  // An empty result from the PNG writer counts as success.
  return drillkit::write_png_file(file, art.side, art.side, drillkit::PngChannels::rgba, rgba)
      .empty();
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
      // Finds the longest run of one colour from x. A row 3 3 3 2 gives a rectangle of width 3 at
      // x = 0 and one of width 1 at x = 3.
      const int colour = art.at(x, y);
      int end = x + 1;
      while (end < art.side && art.at(end, y) == colour) ++end;
      if (colour != transparent)
        svg += "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" +
               std::to_string(end - x) + "\" height=\"1\" fill=\"" +
               hex_colour(palette[static_cast<std::size_t>(colour)]) + "\"/>\n";
      // end is at least x + 1, so the loop advances over transparent runs as well.
      x = end;
    }
  return svg + "</svg>\n";
}

}  // namespace icons
