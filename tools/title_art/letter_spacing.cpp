/*
 * Places a line of letters from left to right, each from the one before it. The pairwise fit
 * compares ink row by row and is used inside a word when kerning is by shape; word breaks and
 * unkerned letters go by cell widths.
 */
#include "letter_spacing.h"

#include <algorithm>

namespace title_art {

int letter_advance(const LetterBitmap& left, const LetterBitmap& right, int gap) {
  int advance = 0;
  for (int row = 0; row < left.height(); ++row) {
    const int left_end = left.last_ink(row);
    if (left_end < 0) continue;
    for (int near = std::max(row - 1, 0); near <= std::min(row + 1, right.height() - 1); ++near) {
      const int right_start = right.first_ink(near);
      // The row pair that needs the most room decides. Starting from 0 keeps the right letter from
      // ever starting left of the left one.
      if (right_start >= 0) advance = std::max(advance, left_end + 1 + gap - right_start);
    }
  }
  return advance;
}

PlacedText place_text(std::string_view text, const LetterSet& letters, Spacing spacing) {
  PlacedText placed;
  bool new_word = false;
  for (char c : text) {
    if (c == ' ') {
      // Blanks before the first letter are dropped; those at the end add no width.
      new_word = !placed.letters.empty();
      continue;
    }
    const LetterBitmap& letter = letters[c];
    int x = 0;
    if (!placed.letters.empty()) {
      const PlacedLetter& before = placed.letters.back();
      if (new_word)
        x = before.x + before.letter->width() + spacing.word_gap;
      else if (spacing.kerning == Kerning::by_shape)
        x = before.x + letter_advance(*before.letter, letter, spacing.letter_gap);
      else
        x = before.x + before.letter->width() + spacing.letter_gap;
    }
    placed.letters.push_back({&letter, x});
    placed.width = x + letter.width();
    placed.height = std::max(placed.height, letter.height());
    new_word = false;
  }
  return placed;
}

}  // namespace title_art
