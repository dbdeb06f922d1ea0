#pragma once
// The hand-drawn letters of the titles (worth's are the screen font's own).

#include "letter_bitmap.h"

namespace title_art {

// timesign: 18 pixel rows, strokes three pixels wide.
const LetterSet& timesign_letters();
// numline: tall, narrow capitals of one-pixel strokes, 13 pixels high.
const LetterSet& numline_letters();
// balance: bold capitals 16 pixels high, strokes three pixels wide.
const LetterSet& balance_letters();

}  // namespace title_art
