#pragma once
// Spacing between the heading's letters, fitted to their shapes.

#include "title_letters.h"

namespace timesign_title {

// How many columns right of the left letter the right letter starts: as close as it can while
// each of its rows stays at least gap background pixels clear of the left letter's pixels in
// the same row and the rows above and below. Straight-sided letters end up gap apart; a letter
// after an open side (the L's upper right) moves in over it.
int letter_advance(const TitleLetter& left, const TitleLetter& right, int gap);

}  // namespace timesign_title
