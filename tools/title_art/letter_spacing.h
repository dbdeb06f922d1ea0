#pragma once
// Where each letter of a line of title text goes: spacing, kerning and word breaks.

#include <string_view>
#include <vector>

#include "letter_bitmap.h"

namespace title_art {

enum class Kerning {
  none,      // each letter starts `letter_gap` columns after the previous letter's cell
  by_shape,  // each letter moves in as close as its shape allows (letter_advance)
};

struct Spacing {
  int letter_gap = 0;  // background columns between two letters of a word
  int word_gap = 0;    // background columns between the cells of a word's last and next letters
  Kerning kerning = Kerning::none;
};

struct PlacedLetter {
  const LetterBitmap* letter = nullptr;
  int x = 0;  // the letter's first column, counted from the text's left edge
};

struct PlacedText {
  std::vector<PlacedLetter> letters;
  int width = 0;   // from the first letter's left edge to the last letter's right edge
  int height = 0;  // the tallest letter's
};

// How many columns right of the left letter the right letter starts: as close as it can while
// each of its rows stays at least `gap` background pixels clear of the left letter's pixels
// in the same row and the rows above and below. Straight-sided letters end up `gap` apart; a
// letter after an open side (an L's upper right) moves in over it.
int letter_advance(const LetterBitmap& left, const LetterBitmap& right, int gap);

// The text's letters side by side; a run of blanks breaks the words.
PlacedText place_text(std::string_view text, const LetterSet& letters, Spacing spacing);

}  // namespace title_art
