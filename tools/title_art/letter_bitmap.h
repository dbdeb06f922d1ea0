#pragma once
// A title letter as a grid of ink pixels, whatever form its drawing was made in, and the
// set of letters one title is lettered with.

#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "drillkit/glyphs.h"

namespace title_art {

// A horizontal or vertical run of pixels, both ends included, in letter coordinates.
struct Stroke {
  int x1, y1, x2, y2;
};

class LetterBitmap {
 public:
  // Rows of '#' (ink) and '.' (background), all of one width.
  static LetterBitmap from_rows(std::span<const std::string_view> rows);
  // A cell `width` x `height` with the strokes inked.
  static LetterBitmap from_strokes(int width, int height, std::span<const Stroke> strokes);
  // A screen-font glyph cut down to the columns it uses, each row repeated `row_repeat` times.
  static LetterBitmap from_glyph(const drillkit::Glyph& glyph, int row_repeat);

  int width() const { return width_; }
  int height() const { return height_; }
  // False outside the letter.
  bool ink(int column, int row) const;
  // The row's first and last ink columns, or -1 when the row has none.
  int first_ink(int row) const;
  int last_ink(int row) const;

 private:
  LetterBitmap(int width, int height);
  void set_ink(int column, int row);

  int width_ = 0;
  int height_ = 0;
  std::vector<bool> ink_;
};

// A letter drawn as rows of '#' and '.', by the character it stands for.
struct RowLetter {
  char name;
  std::vector<std::string_view> rows;
};

// The letters one title uses, by the character each stands for.
class LetterSet {
 public:
  explicit LetterSet(std::vector<std::pair<char, LetterBitmap>> letters);
  explicit LetterSet(std::span<const RowLetter> letters);
  // Throws std::out_of_range for a character the title's letters do not include.
  const LetterBitmap& operator[](char name) const;

 private:
  std::vector<std::pair<char, LetterBitmap>> letters_;
};

}  // namespace title_art
