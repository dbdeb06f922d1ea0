// The screen's colour numbers as raw bytes.
#include "drillkit/screen_files.h"
#include "drillkit/whole_file.h"

namespace drillkit {

std::string write_screen_raw(const Screen& screen, const std::filesystem::path& file) {
  const Pixels& pixels = screen.pixels();
  return write_whole_file(file, {reinterpret_cast<const char*>(pixels.data()), pixels.size()});
}

}  // namespace drillkit
