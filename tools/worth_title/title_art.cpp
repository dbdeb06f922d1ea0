/*
 * Draws a fixed heading in two passes, the filled letters and then their outline, and cuts from a
 * stored picture the run of words that the list carries. The passes share only the screen: the
 * second finds the letters by their colour. The caller copies the drawn screen into a picture in
 * between, and the cut is refused when anything nonzero lies outside it.
 */
#include "title_art.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "drillkit/glyphs.h"

namespace worth_title {

namespace {

constexpr std::string_view heading = "EVALUATING EXPRESSIONS";
constexpr int vertical_scale = 2;
constexpr int letter_gap = 2;  // blank columns between letters: one for each outline
// Comes on top of the gap that follows a word's last letter, so 10 + 2 = 12 blank columns part the
// words.
constexpr int word_gap = 10;
constexpr int top_row = 7;  // letters on rows 7..20, their outline on rows 6..21

constexpr int blank_words = 108;
// At 108 / 4 = 27 words a row, these are rows 4 to 23 and the first 12 words of row 24.
constexpr int list_words = 552;

struct Columns {
  int first = 0;
  int last = -1;
};

// The columns a glyph uses, so that letters are spaced by their own width.
Columns used_columns(const drillkit::Glyph& glyph) {
  // An empty range that the first set bit replaces at both ends. A blank glyph would keep it and
  // measure -8 columns, so callers must handle the space themselves.
  Columns columns{8, -1};
  for (std::uint8_t bits : glyph) {
    for (int c = 0; c < 8; ++c) {
      if (bits & (0x80 >> c)) {
        columns.first = std::min(columns.first, c);
        columns.last = std::max(columns.last, c);
      }
    }
  }
  return columns;
}

int heading_width() {
  int width = 0;
  for (char ch : heading) {
    if (ch == ' ') {
      width += word_gap;
    } else {
      const Columns columns =
          used_columns(drillkit::cp437_glyphs()[static_cast<unsigned char>(ch)]);
      width += columns.last - columns.first + 1 + letter_gap;
    }
  }
  // The loop also added a gap after the last letter, which would push the centred heading to the
  // left.
  return width - letter_gap;
}

void draw_letters(drillkit::Screen& screen) {
  int x = (title_width - heading_width()) / 2;
  for (char ch : heading) {
    if (ch == ' ') {
      x += word_gap;
      continue;
    }
    const drillkit::Glyph& glyph = drillkit::cp437_glyphs()[static_cast<unsigned char>(ch)];
    const Columns columns = used_columns(glyph);
    for (int r = 0; r < 8; ++r) {
      for (int c = columns.first; c <= columns.last; ++c) {
        if (!(glyph[r] & (0x80 >> c))) continue;
        const int left = x + c - columns.first;
        // Each glyph row fills two screen rows: row 3 starts at 7 + 2 * 3 = 13 and covers 13 and
        // 14.
        const int top = top_row + vertical_scale * r;
        screen.line(left, top, left, top + vertical_scale - 1, 3, drillkit::Shape::filled);
      }
    }
    x += columns.last - columns.first + 1 + letter_gap;
  }
}

// Looks for colour 3 only, so outline pixels never count as letter and the outline stays one pixel
// wide.
bool touches_letter(const drillkit::Screen& screen, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (screen.pixel(x + dx, y + dy) == 3) return true;
    }
  }
  return false;
}

// Every background pixel next to a letter, diagonals included, becomes colour 1.
void outline_letters(drillkit::Screen& screen) {
  std::vector<std::pair<int, int>> outline;
  for (int y = 0; y < title_height; ++y) {
    for (int x = 0; x < title_width; ++x) {
      if (screen.pixel(x, y) == 0 && touches_letter(screen, x, y)) outline.emplace_back(x, y);
    }
  }
  for (auto [x, y] : outline) screen.set_pixel(x, y, 1);
}

}  // namespace

void draw_title(drillkit::Screen& screen) {
  draw_letters(screen);
  outline_letters(screen);
}

std::vector<std::int16_t> title_list_words(const drillkit::StoredPicture& picture) {
  // The picture's first two entries come before its pixel words, so the list starts at entry 2 +
  // 108 = 110 and ends before 662.
  const auto first = picture.begin() + 2 + blank_words;
  const auto last = first + list_words;
  const bool spills = std::any_of(picture.begin() + 2, first, [](auto w) { return w != 0; }) ||
                      std::any_of(last, picture.end(), [](auto w) { return w != 0; });
  if (spills) throw std::runtime_error("the title reaches outside the rows the list carries");
  return {first, last};
}

}  // namespace worth_title
