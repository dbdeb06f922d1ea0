#pragma once
// The lettering of balance's title: bold capitals 16 pixels high, 3-pixel strokes.

#include <string_view>
#include <vector>

namespace balance_title {

inline constexpr int letter_height = 16;

// One capital as rows of '#' (ink) and '.' (background), all rows of one width.
struct Letter {
  char name;
  std::vector<std::string_view> rows;
  int width() const { return static_cast<int>(rows.front().size()); }
};

// The letter of that name; throws std::out_of_range for one the title does not use.
const Letter& letter(char name);

}  // namespace balance_title
