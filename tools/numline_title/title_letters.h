#pragma once
// The letters of numline's title as one-pixel strokes in a cell 13 pixels high.

#include <span>

namespace numline_title {

inline constexpr int letter_height = 13;

// A horizontal or vertical run of pixels, both ends included, in cell coordinates.
struct Stroke {
  int x1, y1, x2, y2;
};

struct Letter {
  int width;  // pixels; the space has no strokes
  std::span<const Stroke> strokes;
};

// The letter of `character` (A-Z as far as the title needs, '&' and ' ').
Letter title_letter(char character);

}  // namespace numline_title
