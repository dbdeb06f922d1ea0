// title_art TUTOR OUT [--png FILE --scale N]: draws the tutor's title and writes the words of
// its built-in list (the tutor's src/title_words.inc), and on request a PNG to look at.

#include <CLI/CLI.hpp>
#include <exception>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

#include "picture_png.h"
#include "title_words_file.h"

namespace {

bool write_text(const std::string& text, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  out.close();
  return !out.fail();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws a tutor's title picture and writes it as the tutor's built-in words."};
  std::map<std::string, drillkit::Tutor> tutors;
  for (drillkit::Tutor tutor : drillkit::all_tutors)
    tutors.emplace(std::string(drillkit::tutor_name(tutor)), tutor);
  std::string named_tutor;
  std::string words_file;
  std::string png_file;
  int scale = 3;
  app.add_option("tutor", named_tutor, "whose title")->required()->check(CLI::IsMember(tutors));
  app.add_option("out", words_file, "the word file to write (title_words.inc)")->required();
  CLI::Option* png = app.add_option("--png", png_file, "also write the title as a PNG");
  app.add_option("--scale", scale, "the PNG's pixel size")->check(CLI::Range(1, 16))->needs(png);
  CLI11_PARSE(app, argc, argv);

  const drillkit::Tutor tutor = tutors.at(named_tutor);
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
