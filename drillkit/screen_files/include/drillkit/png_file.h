#pragma once
// The one PNG writer of every build (the programs on the desktop and in the browser, and the
// tools that draw the artwork and the icons): 8-bit channels, no library but a header.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace drillkit {

enum class PngChannels { rgb = 3, rgba = 4 };

// Writes `width` x `height` pixels, row by row from the top left, each pixel its channels'
// bytes in order. Empty when written, else why not: the system's reason when the file cannot
// be written (a full disk included), or that `pixels` does not hold exactly that many pixels.
std::string write_png_file(const std::filesystem::path& file, int width, int height,
                           PngChannels channels, std::span<const std::uint8_t> pixels);

}  // namespace drillkit
