// The browser build has no libpng: --screen-png is refused like a file that cannot be
// written (the program says so on stderr), and every other output is written as usual.
#include "drillkit/screen_files.h"

namespace drillkit {

bool write_screen_area_png(const Screen&, int, int, int, int, int, const std::filesystem::path&,
                           const Palette&) {
  return false;
}

bool write_screen_png(const Screen&, const std::filesystem::path&, const Palette&) {
  return false;
}

}  // namespace drillkit
