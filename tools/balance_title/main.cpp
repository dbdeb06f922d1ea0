// Makes balance's title picture and writes the pixel words that the drill's built-in list
// carries (balance/src/title_words.inc), and on request a PNG of it to look at.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <span>
#include <stdexcept>

#include "picture_png.h"
#include "title_art.h"
#include "word_lines.h"

namespace {

// Where load_images puts the list's words: after the two size words and 85 zero words;
// every word after them is set to zero.
constexpr std::size_t first_list_word = 2 + 85;
constexpr std::size_t list_word_count = 547;

bool only_zeros(std::span<const std::int16_t> words) {
  return std::all_of(words.begin(), words.end(), [](std::int16_t w) { return w == 0; });
}

bool write_words(std::span<const std::int16_t> words, const std::string& file) {
  std::ofstream out(file);
  out << "// balance's title picture: its " << words.size()
      << " pixel words from word 87 on. Made by tools/balance_title; do not edit.\n"
      << artwork::word_lines(words, {.comma_after_last = false});
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Makes the pixel words of balance's title picture."};
  std::string words_file;
  std::string png_file;
  int scale = 3;
  app.add_option("words", words_file, "the .inc file to write")->required();
  app.add_option("--png", png_file, "also write the picture as a PNG");
  app.add_option("--scale", scale, "pixel size in the PNG")->check(CLI::Range(1, 16));
  CLI11_PARSE(app, argc, argv);

  drillkit::StoredPicture picture;
  try {
    picture = balance_title::make_title_picture();
  } catch (const std::runtime_error& fault) {
    std::fprintf(stderr, "%s\n", fault.what());
    return 1;
  }
  std::span<const std::int16_t> all(picture);
  std::span<const std::int16_t> list = all.subspan(first_list_word, list_word_count);
  if (!only_zeros(all.subspan(2, first_list_word - 2)) ||
      !only_zeros(all.subspan(first_list_word + list_word_count))) {
    std::fprintf(stderr, "the title has pixels outside the %zu words of the list\n",
                 list_word_count);
    return 1;
  }
  if (!write_words(list, words_file)) {
    std::fprintf(stderr, "cannot write %s\n", words_file.c_str());
    return 1;
  }
  if (!png_file.empty() && !artwork::write_picture_png(picture, scale, png_file)) {
    std::fprintf(stderr, "cannot write %s\n", png_file.c_str());
    return 1;
  }
  return 0;
}
