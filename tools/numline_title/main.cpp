// numline_title WORDS_FILE [PREVIEW_PNG]: draws numline's title and writes its built-in
// list as C++ initialiser text (numline/src/title_words.inc), and a 3x preview on request.

#include <cstdio>
#include <exception>
#include <fstream>
#include <string>

#include "drillkit/screen.h"
#include "drillkit/screen_files.h"
#include "title_art.h"
#include "word_lines.h"

namespace {

constexpr int preview_scale = 3;

// Binary mode keeps the line ends as plain \n on a platform that would otherwise translate them,
// so the generated text has the same bytes everywhere.
bool write_words(const std::vector<std::int16_t>& words, const char* file) {
  std::ofstream out(file, std::ios::binary);
  out << "// numline title, " << numline_title::title_width << " x " << numline_title::title_height
      << ": the height, then the pixel words. Made by tools/numline_title.\n"
      << artwork::word_lines(words);
  return static_cast<bool>(out);
}

}  // namespace

// Exits with 2 for a wrong number of arguments, 1 when drawing or writing fails and 0 on success.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: numline_title WORDS_FILE [PREVIEW_PNG]\n");
    return 2;
  }
  try {
    drillkit::Screen screen;
    // One drawing feeds both outputs: the word list comes from the returned picture, the preview
    // from the pixels left on the screen.
    const drillkit::StoredPicture picture = numline_title::draw_title(screen);
    // title_list runs before write_words opens the file, so a title that reaches past the list
    // throws while an existing words file is still untouched.
    if (!write_words(numline_title::title_list(picture), argv[1])) {
      std::fprintf(stderr, "numline_title: cannot write %s\n", argv[1]);
      return 1;
    }
    // The words are already on disk by now; a failed preview still ends with status 1.
    if (argc == 3 &&
        !drillkit::write_screen_area_png(screen, 0, 0, numline_title::title_width,
                                         numline_title::title_height, preview_scale, argv[2])) {
      std::fprintf(stderr, "numline_title: cannot write %s\n", argv[2]);
      return 1;
    }
  } catch (const std::exception& fault) {
    std::fprintf(stderr, "numline_title: %s\n", fault.what());
    return 1;
  }
  return 0;
}
