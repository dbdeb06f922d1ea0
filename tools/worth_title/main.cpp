// worth_title OUTPUT.inc [--png FILE]
// Draws worth's title picture and writes the pixel words that its built-in list carries, as
// the body of a C++ array; with --png also the picture at three times its size.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>

#include "drillkit/screen.h"
#include "drillkit/screen_files.h"
#include "title_art.h"
#include "word_lines.h"

namespace {

constexpr int png_scale = 3;

bool write_words(const std::vector<std::int16_t>& words, const char* file) {
  std::ofstream out(file);
  out << "// worth's title picture below its four blank rows: made by tools/worth_title.\n"
         "// clang-format off\n"
      << artwork::word_lines(words);
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  const bool with_png = argc == 4 && std::string_view(argv[2]) == "--png";
  if (argc != 2 && !with_png) {
    std::cerr << "usage: worth_title OUTPUT.inc [--png FILE]\n";
    return 2;
  }
  drillkit::Screen screen;
  worth_title::draw_title(screen);
  try {
    const auto words = worth_title::title_list_words(
        screen.copy_from(0, 0, worth_title::title_width - 1, worth_title::title_height - 1));
    if (!write_words(words, argv[1])) {
      std::cerr << "worth_title: cannot write " << argv[1] << '\n';
      return 1;
    }
  } catch (const std::runtime_error& fault) {
    std::cerr << "worth_title: " << fault.what() << '\n';
    return 1;
  }
  if (with_png && !drillkit::write_screen_area_png(screen, 0, 0, worth_title::title_width,
                                                   worth_title::title_height, png_scale, argv[3])) {
    std::cerr << "worth_title: cannot write " << argv[3] << '\n';
    return 1;
  }
  return 0;
}
