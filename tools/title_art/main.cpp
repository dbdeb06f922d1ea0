// title_art TUTOR OUT [--png FILE --scale N]: draws the tutor's title and writes the words of
// its built-in list (the tutor's src/title_words.inc), and on request a PNG to look at.

#include <exception>
#include <fstream>
#include <iostream>
#include <string>

#include "picture_png.h"
#include "title_words_file.h"
#include "tool_options.h"

namespace {

bool write_text(const std::string& text, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  tool_options::TitleArtOptions options;
  if (auto status = tool_options::parse_title_art_options(argc, argv, options)) return *status;
  const auto& [tutor, words_file, png_file, scale] = options;
  try {
    const drillkit::StoredPicture picture = title_art::draw_title_picture(tutor);
    if (!write_text(title_art::title_words_file(tutor, picture), words_file)) {
      std::cerr << "title_art: cannot write " << words_file << "\n";
      return 1;
    }
    if (!png_file.empty() && !artwork::write_picture_png(picture, scale, png_file)) {
      std::cerr << "title_art: cannot write " << png_file << "\n";
      return 1;
    }
  } catch (const std::exception& fault) {
    std::cerr << "title_art: " << fault.what() << "\n";
    return 1;
  }
  return 0;
}
