// Writes timesign's title picture as the drill's built-in words, and as a PNG on request.

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>

#include "drillkit/screen_files.h"
#include "title_art.h"
#include "title_output.h"

int main(int argc, char** argv) {
  CLI::App app{"Draws timesign's title picture and writes it as the drill's built-in words."};
  std::string words_file;
  std::string png_file;
  app.add_option("words_file", words_file, "where to write the words (title_words.inc)")
      ->required();
  app.add_option("--png", png_file, "also write the title as a PNG at three times its size");
  // The macro returns from main with CLI11's exit status on --help or a bad command line, so
  // nothing is drawn or written then.
  CLI11_PARSE(app, argc, argv);

  drillkit::Screen screen;
  timesign_title::draw_title(screen);
  // The second corner is included in the copy, hence the -1: columns 0 to 236 and rows 0 to 33.
  const drillkit::StoredPicture picture =
      screen.copy_from(0, 0, timesign_title::title_width - 1, timesign_title::title_height - 1);

  std::ofstream out(words_file, std::ios::binary);
  out << timesign_title::title_words_inc(picture);
  // Closing flushes the buffered text, so the test below also catches a write that fails only at
  // the end, such as on a full disk.
  out.close();
  if (!out) {
    std::cerr << "timesign_title: cannot write " << words_file << "\n";
    return 1;
  }
  // The PNG is taken from the same screen, after the words are written; if it fails, the words
  // file stays.
  if (!png_file.empty() &&
      !drillkit::write_screen_area_png(screen, 0, 0, timesign_title::title_width,
                                       timesign_title::title_height, 3, png_file)) {
    std::cerr << "timesign_title: cannot write " << png_file << "\n";
    return 1;
  }
  return 0;
}
