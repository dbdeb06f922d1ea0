/*
 * Turns the screen's colour numbers into RGB bytes through a palette, enlarges them and hands them
 * to the PNG writer; the whole screen is just the largest rectangle at scale 1.
 */
#include "drillkit/screen_files.h"

#include <cstdint>
#include <vector>

#include "drillkit/png_file.h"

namespace drillkit {

std::string write_screen_area_png(const Screen& screen, int x, int y, int width, int height,
                                  int scale, const std::filesystem::path& file,
                                  const Palette& palette) {
  // Checked before any pixel is read, so the loops below stay within the screen.
  if (width < 1 || height < 1 || scale < 1 || x < 0 || y < 0 || x + width > screen_width ||
      y + height > screen_height) {
    return "the rectangle is not on the screen";
  }
  const int file_width = width * scale;
  const int file_height = height * scale;
  std::vector<std::uint8_t> rgb;
  rgb.reserve(static_cast<std::size_t>(file_width) * static_cast<std::size_t>(file_height) * 3);
  for (int row = 0; row < file_height; ++row) {
    for (int column = 0; column < file_width; ++column) {
      // Integer division repeats each pixel `scale` times both ways: at scale 3 with x = 10,
      // columns 0 to 2 read pixel 10 and columns 3 to 5 read pixel 11.
      const auto& colour =
          palette[static_cast<std::size_t>(screen.pixel(x + column / scale, y + row / scale))];
      rgb.insert(rgb.end(), colour.begin(), colour.end());
    }
  }
  return write_png_file(file, file_width, file_height, PngChannels::rgb, rgb);
}

std::string write_screen_png(const Screen& screen, const std::filesystem::path& file,
                             const Palette& palette) {
  return write_screen_area_png(screen, 0, 0, screen_width, screen_height, 1, file, palette);
}

}  // namespace drillkit
