// icons FOLDER NAME SIZE...
// Draws the launcher's desktop icon from its frame picture into FOLDER as the icon theme lays
// it out: SIZExSIZE/apps/NAME.png for each size, and scalable/apps/NAME.svg.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drillkit/default_handover.h"
#include "icon_art.h"
#include "icon_files.h"
#include "tool_options.h"

namespace {

// Folders that already exist are fine; a failure throws filesystem_error, which main catches and
// reports.
std::filesystem::path apps_folder(const std::filesystem::path& folder, const std::string& size) {
  std::filesystem::path apps = folder / size / "apps";
  std::filesystem::create_directories(apps);
  return apps;
}

}  // namespace

int main(int argc, char** argv) {
  tool_options::IconsOptions options;
  // A status from the parser ends the program with that exit code, before anything is drawn or
  // written.
  if (auto status = tool_options::parse_icons_options(argc, argv, options)) return *status;
  const auto& [folder, name, sizes] = options;

  const drillkit::StoredPicture frame =
      drillkit::default_handover(drillkit::Tutor::numline).frame_picture;
  try {
    for (int size : sizes) {
      const std::string folder_name = std::to_string(size) + "x" + std::to_string(size);
      // The folder is made first, since the PNG writer is handed a path inside it.
      const auto file = apps_folder(folder, folder_name) / (name + ".png");
      if (!icons::write_icon_png(icons::icon_of_side(frame, size), drillkit::default_palette,
                                 file)) {
        std::fprintf(stderr, "icons: cannot write %s\n", file.c_str());
        return 1;
      }
    }
    const auto svg_file = apps_folder(folder, "scalable") / (name + ".svg");
    std::ofstream svg(svg_file, std::ios::binary);
    // The SVG takes the four-badge art unscaled, at 36 units a side, because the viewer does the
    // scaling.
    svg << icons::icon_svg(icons::four_badges(frame), drillkit::default_palette);
    // Flushing pushes buffered bytes out while the result can still be reported. A failed open is
    // caught here too, as it leaves the stream in a failed state.
    if (!svg.flush()) {
      std::fprintf(stderr, "icons: cannot write %s\n", svg_file.c_str());
      return 1;
    }
  } catch (const std::filesystem::filesystem_error& e) {
    std::fprintf(stderr, "icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
