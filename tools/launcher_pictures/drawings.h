#pragma once
// The three pictures that the launcher hands to the tutors, each drawn at the place where the
// tutors show it, so that a screen holding all three looks as the student will see it.

#include "drillkit/screen.h"
#include "drillkit/stored_picture.h"

namespace launcher_pictures {

// A picture's rectangle on the screen, both corners included.
struct PictureArea {
  int x1, y1, x2, y2;
};
// The top seven text rows.
inline constexpr PictureArea frame_area{0, 0, 319, 55};
// The four round badges at the ends of the frame's heading band (+, -, x, /): their centres
// and radius. The desktop icons are cut from the frame at these places.
inline constexpr int badge_radius = 8;
inline constexpr int badge_y = frame_area.y1 + 17;
inline constexpr int badge_x[] = {frame_area.x1 + 24, frame_area.x1 + 50, frame_area.x2 - 50,
                                  frame_area.x2 - 24};
// At (45, 177), shown in exclusive-or mode on the bottom three text rows.
inline constexpr PictureArea prompt_area{45, 177, 274, 199};
// At (43, 60), above the score line that starts on text row 13.
inline constexpr PictureArea results_area{43, 60, 276, 95};

void draw_frame_picture(drillkit::Screen& screen);
void draw_prompt_picture(drillkit::Screen& screen);
void draw_results_picture(drillkit::Screen& screen);

inline drillkit::StoredPicture take_picture(const drillkit::Screen& screen, PictureArea area) {
  return screen.copy_from(area.x1, area.y1, area.x2, area.y2);
}

}  // namespace launcher_pictures
