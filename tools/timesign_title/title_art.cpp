#include "title_art.h"

#include <string_view>
#include <vector>

#include "title_kerning.h"
#include "title_letters.h"

namespace timesign_title {

namespace {

constexpr std::string_view heading = "MULTIPLYING & DIVIDING";
constexpr int letter_gap = 2;
constexpr int word_gap = 7;
constexpr int heading_top = 1;
constexpr int slant_px = 4;  // the letters lean this far right over their height

// The bar: a parallelogram whose top edge is shifted right by bar_slant_px.
constexpr int bar_top = 23;
constexpr int bar_bottom = 32;
constexpr int bar_left = 2;
constexpr int bar_right = title_width - 11;
constexpr int bar_slant_px = 8;

// A heading letter and its first column, counted from the heading's left edge.
struct PlacedLetter {
  const TitleLetter* letter;
  int x;
};

int letter_width(const TitleLetter& letter) {
  return static_cast<int>(letter.rows[0].size());
}

// The heading's letters, each kerned to the one before it; a space starts a new word.
std::vector<PlacedLetter> place_letters() {
  std::vector<PlacedLetter> placed;
  bool new_word = true;
  int x = 0;
  for (char c : heading) {
    if (c == ' ') {
      x += letter_width(*placed.back().letter) + word_gap;
      new_word = true;
      continue;
    }
    const TitleLetter& letter = title_letter(c);
    if (!new_word) x += letter_advance(*placed.back().letter, letter, letter_gap);
    placed.push_back({&letter, x});
    new_word = false;
  }
  return placed;
}

// How far right a letter row is moved to slant the letters: most at the top, none at the foot.
int lean(int row) {
  return (letter_rows - 1 - row) * slant_px / letter_rows;
}

void fill_letters(drillkit::Screen& screen) {
  const std::vector<PlacedLetter> placed = place_letters();
  const int heading_width = placed.back().x + letter_width(*placed.back().letter) + lean(0);
  const int left = (title_width - heading_width) / 2;
  for (const PlacedLetter& at : placed)
    for (int row = 0; row < letter_rows; ++row) {
      const std::string_view pixels = at.letter->rows[row];
      for (int column = 0; column < static_cast<int>(pixels.size()); ++column)
        if (pixels[column] == '#')
          screen.set_pixel(left + at.x + column + lean(row), heading_top + row, 1);
    }
}

// Every background pixel that touches a letter pixel, also corner to corner, becomes outline.
void outline_letters(drillkit::Screen& screen) {
  const int bottom = heading_top + letter_rows;
  for (int y = heading_top - 1; y <= bottom; ++y)
    for (int x = 0; x < title_width; ++x) {
      if (screen.pixel(x, y) != 0) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1 && !touches; ++dx) touches = screen.pixel(x + dx, y + dy) == 1;
      if (touches) screen.set_pixel(x, y, 2);
    }
}

// The edge in colour 3; the inside flood-filled, then thinned to three rows of dots.
void draw_bar(drillkit::Screen& screen) {
  const int top_left = bar_left + bar_slant_px;
  const int top_right = bar_right + bar_slant_px;
  screen.line(top_left, bar_top, top_right, bar_top, 3);
  screen.line(top_right, bar_top, bar_right, bar_bottom, 3);
  screen.line(bar_right, bar_bottom, bar_left, bar_bottom, 3);
  screen.line(bar_left, bar_bottom, top_left, bar_top, 3);
  const int middle = (bar_top + bar_bottom) / 2;
  screen.flood_fill((top_left + bar_right) / 2, middle, 1, 3);
  for (int y = bar_top + 1; y < bar_bottom; ++y)
    for (int x = 0; x < title_width; ++x) {
      if (screen.pixel(x, y) != 1) continue;
      const int from_middle = y - middle;
      const bool dot = from_middle >= -2 && from_middle <= 2 && from_middle % 2 == 0 &&
                       (x + from_middle / 2) % 2 == 0;
      if (!dot) screen.set_pixel(x, y, 0);
    }
}

}  // namespace

void draw_title(drillkit::Screen& screen) {
  fill_letters(screen);
  outline_letters(screen);
  draw_bar(screen);
}

}  // namespace timesign_title
