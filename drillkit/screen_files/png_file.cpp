// stb_image_write builds unchanged for the desktop and for the browser, so that a screen's PNG
// comes out of the same encoder, byte for byte, wherever it is made.
#include "drillkit/png_file.h"

#include <string>

#include "drillkit/whole_file.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
// The encoder is wanted in memory only: the file is written whole, so that a full disk is
// found at the close.
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

namespace drillkit {
namespace {

void append_bytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                             static_cast<std::size_t>(size));
}

}  // namespace

std::string write_png_file(const std::filesystem::path& file, int width, int height,
                           PngChannels channels, std::span<const std::uint8_t> pixels) {
  const int channel_count = static_cast<int>(channels);
  if (width < 1 || height < 1 ||
      pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                           static_cast<std::size_t>(channel_count)) {
    return "the pixels do not fill the picture's size";
  }
  std::string png;
  if (stbi_write_png_to_func(append_bytes, &png, width, height, channel_count, pixels.data(),
                             width * channel_count) == 0) {
    return "the picture cannot be encoded";
  }
  return write_whole_file(file, png);
}

}  // namespace drillkit
