#pragma once
// The heading's letters, drawn by hand: 18 pixel rows, strokes three pixels wide.
// '#' is a letter pixel, '.' background.

#include <array>
#include <string_view>

namespace timesign_title {

inline constexpr int letter_rows = 18;

struct TitleLetter {
  char name;
  std::array<std::string_view, letter_rows> rows;
};

// The letter's rows; throws std::out_of_range for a letter that was never drawn.
const TitleLetter& title_letter(char name);

}  // namespace timesign_title
