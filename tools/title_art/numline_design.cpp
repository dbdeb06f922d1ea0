// numline's title: "ADDING & SUBTRACTING INTEGERS" in letters outlined in colour 3, dotted
// with colour 1 inside, with a colour-2 shadow.

#include <string_view>

#include "pixel_mask.h"
#include "title_designs.h"
#include "title_letters.h"

namespace title_art {

void draw_numline_title(drillkit::Screen& screen, drillkit::PictureSize) {
  constexpr std::string_view title_text = "ADDING & SUBTRACTING INTEGERS";
  // Two columns between the strokes of two letters hold their outlines, the third the shadow;
  // the words stand six blank columns apart between their outlines.
  constexpr Spacing spacing{.letter_gap = 3, .word_gap = 8};
  constexpr int margin = 1;  // room for the outline at the left and the top
  const PixelMask strokes =
      text_mask(place_text(title_text, numline_letters(), spacing), margin, margin);
  paint(screen, strokes, [](int x, int y) { return (x + y) % 2 == 0 ? 1 : 0; });
  paint(screen, outline(strokes), solid(3));
  // The shadow falls one pixel down and to the right of each outlined letter.
  const PixelMask outlined = grown(strokes);
  paint(screen, without(shifted(outlined, 1, 1), outlined), solid(2));
}

}  // namespace title_art
