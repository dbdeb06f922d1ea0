#pragma once
// numline's title: "ADDING & SUBTRACTING INTEGERS" in letters outlined in colour 3,
// dotted with colour 1 inside, with a colour-2 shadow, 217 x 17 pixels.

#include <cstdint>
#include <vector>

#include "drillkit/screen.h"
#include "drillkit/stored_picture.h"

namespace numline_title {

inline constexpr int title_width = 217;
inline constexpr int title_height = 17;
// The built-in list holds picture words 1 to 440; the words after it are blank.
inline constexpr int list_words = 440;

// Draws the title with its top-left corner at (0, 0) of `screen` and returns it as a picture.
drillkit::StoredPicture draw_title(drillkit::Screen& screen);

// Picture words 1 to 440 (the height first). Throws when the picture has anything drawn
// in the words after them, which the list cannot carry.
std::vector<std::int16_t> title_list(const drillkit::StoredPicture& picture);

}  // namespace numline_title
