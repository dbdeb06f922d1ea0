#pragma once
// balance's title: "SOLVING EQUATIONS" in letters dotted in colours 1 and 2, with a
// colour-2 shadow along their left and lower edges.

#include "drillkit/screen.h"
#include "drillkit/stored_picture.h"

namespace balance_title {

inline constexpr drillkit::PictureSize title_size{223, 26};

// Draws the title with its top-left corner at (x, y) on a screen cleared to colour 0.
void draw_title(drillkit::Screen& screen, int x, int y);

// The whole 223 x 26 picture, as the screen's copy makes it; throws std::runtime_error
// when the lettering does not fit.
drillkit::StoredPicture make_title_picture();

}  // namespace balance_title
