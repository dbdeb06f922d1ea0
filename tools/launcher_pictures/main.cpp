// launcher_pictures OUTPUT [--png-dir DIR]
// Draws the launcher's three pictures and writes their word lists to OUTPUT; with --png-dir
// also each picture and a sample results screen as PNGs at three times the size.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "drawings.h"
#include "drillkit/screen.h"
#include "drillkit/screen_files.h"
#include "outputs.h"
#include "picture_png.h"
#include "tool_options.h"

namespace {

using launcher_pictures::NamedPicture;

constexpr int preview_scale = 3;

// The pictures placed as a tutor's results screen shows them, with a sample score line.
drillkit::Screen sample_results_screen(const std::vector<NamedPicture>& pictures) {
  // Relies on the order in which main lists the pictures: frame, prompt, results.
  drillkit::Screen screen;
  screen.copy_to(0, 0, pictures[0].words, drillkit::CopyMode::replace);
  // This corner repeats that of results_area, as (45, 177) below repeats that of prompt_area; they
  // have to change together. The picture ends at y = 95, and text row 13 starts at 12 * 8 = 96,
  // right below it.
  screen.copy_to(43, 60, pictures[2].words, drillkit::CopyMode::replace);
  screen.locate(13, 5);
  screen.print("You got 4 right in 5 tries, Ann.");
  screen.locate(14, 5);
  screen.print("That's 80%.");
  screen.locate(16, 5);
  screen.print("What do you want to do? ");
  // Exclusive-or shows the prompt in its own colours only where the screen beneath is 0, so
  // nothing else is placed on those rows.
  screen.copy_to(45, 177, pictures[1].words, drillkit::CopyMode::exclusive_or);
  return screen;
}

// Stops at the first picture that cannot be written, leaving the earlier files in place.
bool write_pngs(const std::vector<NamedPicture>& pictures, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  for (const NamedPicture& picture : pictures) {
    const auto file = folder / (std::string(picture.name) + ".png");
    if (!artwork::write_picture_png(picture.words, preview_scale, file)) return false;
  }
  // The writer returns an empty result on success, which becomes true here.
  return drillkit::write_screen_area_png(sample_results_screen(pictures), 0, 0,
                                         drillkit::screen_width, drillkit::screen_height,
                                         preview_scale, folder / "sample_screen.png")
      .empty();
}

}  // namespace

int main(int argc, char** argv) {
  tool_options::LauncherPicturesOptions options;
  if (auto status = tool_options::parse_launcher_pictures_options(argc, argv, options))
    return *status;
  const auto& [output, png_folder] = options;

  using namespace launcher_pictures;
  // One screen serves all three drawings because their areas do not overlap: they cover rows 0 to
  // 55, 177 to 199 and 60 to 95.
  drillkit::Screen screen;
  draw_frame_picture(screen);
  draw_prompt_picture(screen);
  draw_results_picture(screen);
  // sample_results_screen picks pictures by position, so new ones belong at the end.
  const std::vector<NamedPicture> pictures = {
      {"frame", take_picture(screen, frame_area)},
      {"prompt", take_picture(screen, prompt_area)},
      {"results", take_picture(screen, results_area)},
  };

  std::ofstream out(output, std::ios::binary);
  out << word_lists_source(pictures);
  // Catches a failed open as well as a failed write, since either leaves the stream in a failed
  // state.
  if (!out.flush()) {
    std::fprintf(stderr, "launcher_pictures: cannot write %s\n", output.c_str());
    return 1;
  }
  // An empty folder means that no PNGs were asked for. The word lists are already written by now,
  // so a failure here leaves OUTPUT complete.
  if (!png_folder.empty() && !write_pngs(pictures, png_folder)) {
    std::fprintf(stderr, "launcher_pictures: cannot write the PNGs into %s\n", png_folder.c_str());
    return 1;
  }
  return 0;
}
