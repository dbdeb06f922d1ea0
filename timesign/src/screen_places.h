#pragma once
// Printing at a text place: the line ends after the text, or the cursor stays behind it.

#include <string_view>

#include "drillkit/screen.h"

namespace timesign {

inline void print_at(drillkit::Screen& screen, int row, int column, std::string_view text) {
  screen.locate(row, column);
  screen.print_line(text);
}

inline void print_at_and_stay(drillkit::Screen& screen, int row, int column,
                              std::string_view text) {
  screen.locate(row, column);
  screen.print(text);
}

// Text rows and columns of the problem screen.
inline constexpr int problem_row = 13;
inline constexpr int problem_column = 27;
inline constexpr int guided_line_row = 10;

}  // namespace timesign
