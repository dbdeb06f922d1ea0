#pragma once
// timesign's title: "MULTIPLYING & DIVIDING" in slanted letters filled with colour 1 and
// outlined in colour 2, over a slanted bar with a colour-3 edge and a dotted colour-1 stripe.

#include "drillkit/screen.h"

namespace timesign_title {

inline constexpr int title_width = 237;
inline constexpr int title_height = 34;

// Draws the title with its top-left corner at (0, 0) of an empty screen.
void draw_title(drillkit::Screen& screen);

}  // namespace timesign_title
