#include "title_kerning.h"

#include <algorithm>
#include <string_view>

namespace timesign_title {

namespace {

// The row's last letter column, or -1 when the row has none.
int last_pixel(std::string_view row) {
  const auto at = row.find_last_of('#');
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// The row's first letter column, or -1 when the row has none.
int first_pixel(std::string_view row) {
  const auto at = row.find('#');
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

int letter_advance(const TitleLetter& left, const TitleLetter& right, int gap) {
  int advance = 0;
  for (int row = 0; row < letter_rows; ++row) {
    const int left_end = last_pixel(left.rows[row]);
    if (left_end < 0) continue;
    for (int near = std::max(row - 1, 0); near <= std::min(row + 1, letter_rows - 1); ++near) {
      const int right_start = first_pixel(right.rows[near]);
      if (right_start >= 0) advance = std::max(advance, left_end + 1 + gap - right_start);
    }
  }
  return advance;
}

}  // namespace timesign_title
