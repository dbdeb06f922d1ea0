#pragma once
// worth's title: "EVALUATING EXPRESSIONS" in the screen font's capitals at twice their height,
// filled with colour 3 and outlined in colour 1, in a 216 x 31 picture.

#include <cstdint>
#include <vector>

#include "drillkit/screen.h"
#include "drillkit/stored_picture.h"

namespace worth_title {

inline constexpr int title_width = 216;
inline constexpr int title_height = 31;

// Draws the title with its top-left corner at (0, 0) of a cleared screen.
void draw_title(drillkit::Screen& screen);

// The words the built-in list carries: the 552 words that follow the picture's 108 blank
// words (its four blank top rows). Throws std::runtime_error when the drawing reaches into
// the words that the program fills with zeros.
std::vector<std::int16_t> title_list_words(const drillkit::StoredPicture& picture);

}  // namespace worth_title
