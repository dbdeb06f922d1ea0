/*
 * Decodes a PNG file to RGBA bytes with a private, PNG-only build of stb_image; an empty result
 * means no regular file or no decodable image.
 */
#include "drillkit_testing/png_pixels.h"

#include <memory>

#include "drillkit_testing/files.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace drillkit_testing {

std::optional<PngPixels> read_png(const std::filesystem::path& file) {
  if (!std::filesystem::is_regular_file(file)) return std::nullopt;
  const std::string bytes = read_file(file);
  PngPixels png;
  // The last argument asks for four channels whatever the file has, so the copy below takes width
  // x height x 4 bytes; channels_in_file keeps the file's own count.
  const std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                            static_cast<int>(bytes.size()), &png.width, &png.height,
                            &png.channels_in_file, 4),
      stbi_image_free);
  if (!pixels) return std::nullopt;
  png.rgba.assign(pixels.get(),
                  pixels.get() + static_cast<std::size_t>(png.width) * png.height * 4);
  return png;
}

}  // namespace drillkit_testing
