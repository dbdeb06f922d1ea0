#pragma once
// A PNG file read back for a test: its size and its pixels as red, green and blue, decoded by
// a reader apart from the writer, so that a test sees what an image viewer would show.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace drillkit_testing {

struct PngPixels {
  int width = 0;
  int height = 0;
  int channels_in_file = 0;        // 3 for RGB, 4 with an alpha channel, ...
  std::vector<std::uint8_t> rgba;  // four bytes a pixel, row by row
};

// Nothing when the file is missing or is not a PNG.
std::optional<PngPixels> read_png(const std::filesystem::path& file);

}  // namespace drillkit_testing
