#pragma once
// Each tutor's title and how it is drawn.

#include "drillkit/screen.h"
#include "drillkit/stored_picture.h"
#include "drillkit/tutor.h"

namespace title_art {

// Each draws its title with the top-left corner at (0, 0) of an empty screen, in a picture
// of `size`.
void draw_timesign_title(drillkit::Screen& screen, drillkit::PictureSize size);
void draw_numline_title(drillkit::Screen& screen, drillkit::PictureSize size);
void draw_worth_title(drillkit::Screen& screen, drillkit::PictureSize size);
void draw_balance_title(drillkit::Screen& screen, drillkit::PictureSize size);

struct TitleDesign {
  drillkit::Tutor tutor;
  void (*draw)(drillkit::Screen& screen, drillkit::PictureSize size);
};

const TitleDesign& title_design(drillkit::Tutor tutor);

}  // namespace title_art
