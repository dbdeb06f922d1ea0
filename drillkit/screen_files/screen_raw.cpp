// The screen's colour numbers as raw bytes: apart from the PNG writer, so that a build
// without libpng (the browser's) writes them from the same code.
#include <fstream>

#include "drillkit/screen_files.h"

namespace drillkit {

bool write_screen_raw(const Screen& screen, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  const Pixels& pixels = screen.pixels();
  out.write(reinterpret_cast<const char*>(pixels.data()),
            static_cast<std::streamsize>(pixels.size()));
  out.close();
  return static_cast<bool>(out);
}

}  // namespace drillkit
