/*
 * Brings title letters drawn as text rows, strokes or screen-font glyphs into one form, a grid of
 * ink flags, and looks them up by character. The from_* functions each create a blank grid and
 * mark it through set_ink, which throws outside the cell. Reading is lenient instead: ink answers
 * false there, so code that shifts or scans letters may ask beyond the edges.
 */
#include "letter_bitmap.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace title_art {

namespace {

constexpr int glyph_size = 8;

// The top bit is the leftmost pixel: column 0 tests 0x80, column 7 tests 0x01.
bool glyph_ink(const drillkit::Glyph& glyph, int column, int row) {
  return (glyph[row] & (0x80 >> column)) != 0;
}

}  // namespace

LetterBitmap::LetterBitmap(int width, int height)
    : width_(width), height_(height), ink_(static_cast<std::size_t>(width * height), false) {}

void LetterBitmap::set_ink(int column, int row) {
  if (column < 0 || row < 0 || column >= width_ || row >= height_)
    throw std::out_of_range("a letter's drawing reaches outside its cell");
  // The grid is stored row by row: in a letter 5 wide, column 2 of row 3 is element 17.
  ink_[row * width_ + column] = true;
}

// The first row sets the width that the others must match; no rows at all give a 0 x 0 letter.
LetterBitmap LetterBitmap::from_rows(std::span<const std::string_view> rows) {
  const int width = rows.empty() ? 0 : static_cast<int>(rows.front().size());
  LetterBitmap letter(width, static_cast<int>(rows.size()));
  for (int row = 0; row < letter.height_; ++row) {
    if (static_cast<int>(rows[row].size()) != width)
      throw std::invalid_argument("a letter's rows differ in width");
    for (int column = 0; column < width; ++column)
      if (rows[row][column] == '#') letter.set_ink(column, row);
  }
  return letter;
}

LetterBitmap LetterBitmap::from_strokes(int width, int height, std::span<const Stroke> strokes) {
  LetterBitmap letter(width, height);
  for (const Stroke& s : strokes) {
    // The loops below fill the whole rectangle between the two ends, so a diagonal would come out
    // as a block. The ends may be given in either order, and equal ends ink one pixel.
    if (s.x1 != s.x2 && s.y1 != s.y2)
      throw std::invalid_argument("a letter stroke is neither horizontal nor vertical");
    for (int y = std::min(s.y1, s.y2); y <= std::max(s.y1, s.y2); ++y)
      for (int x = std::min(s.x1, s.x2); x <= std::max(s.x1, s.x2); ++x) letter.set_ink(x, y);
  }
  return letter;
}

// Finds the outermost ink columns over all eight rows, then copies only that range. Ink in columns
// 1 to 6 gives a letter 6 wide, and with row_repeat 2, letter rows 0 and 1 both read glyph row 0.
LetterBitmap LetterBitmap::from_glyph(const drillkit::Glyph& glyph, int row_repeat) {
  int first = glyph_size;
  int last = -1;
  for (int row = 0; row < glyph_size; ++row)
    for (int column = 0; column < glyph_size; ++column)
      if (glyph_ink(glyph, column, row)) {
        first = std::min(first, column);
        last = std::max(last, column);
      }
  // A blank glyph leaves first at 8 and last at -1, which makes -8; the max turns that into width
  // 0, while the height stays.
  LetterBitmap letter(std::max(last - first + 1, 0), glyph_size * row_repeat);
  for (int row = 0; row < letter.height_; ++row)
    for (int column = 0; column < letter.width_; ++column)
      if (glyph_ink(glyph, first + column, row / row_repeat)) letter.set_ink(column, row);
  return letter;
}

bool LetterBitmap::ink(int column, int row) const {
  if (column < 0 || row < 0 || column >= width_ || row >= height_) return false;
  return ink_[row * width_ + column];
}

int LetterBitmap::first_ink(int row) const {
  for (int column = 0; column < width_; ++column)
    if (ink(column, row)) return column;
  return -1;
}

int LetterBitmap::last_ink(int row) const {
  for (int column = width_ - 1; column >= 0; --column)
    if (ink(column, row)) return column;
  return -1;
}

LetterSet::LetterSet(std::vector<std::pair<char, LetterBitmap>> letters)
    : letters_(std::move(letters)) {}

LetterSet::LetterSet(std::span<const RowLetter> letters) {
  for (const RowLetter& letter : letters)
    letters_.emplace_back(letter.name, LetterBitmap::from_rows(letter.rows));
}

// Searches in order, so the first of two entries for one character wins. The reference points into
// this set and must not outlive it.
const LetterBitmap& LetterSet::operator[](char name) const {
  for (const auto& [letter_name, letter] : letters_)
    if (letter_name == name) return letter;
  throw std::out_of_range(std::string("the title has no letter '") + name + "'");
}

}  // namespace title_art
