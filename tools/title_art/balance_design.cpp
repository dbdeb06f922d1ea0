// balance's title: "SOLVING EQUATIONS" in letters dotted in colours 1 and 2, with a colour-2
// shadow along their left and lower edges.

#include <string_view>

#include "pixel_mask.h"
#include "title_designs.h"
#include "title_letters.h"

namespace title_art {

void draw_balance_title(drillkit::Screen& screen, drillkit::PictureSize) {
  constexpr std::string_view title_text = "SOLVING EQUATIONS";
  constexpr Spacing spacing{.letter_gap = 3, .word_gap = 10};
  constexpr int shadow_shift = 2;  // left and down
  constexpr int top_row = 4;       // the picture's first rows stay blank
  // The shadow starts at the picture's left edge: drawn at x 55, the 212-pixel lettering
  // stands in the middle of the screen, under the frame's centred heading.
  const PixelMask ink =
      text_mask(place_text(title_text, balance_letters(), spacing), shadow_shift, top_row);
  paint(screen, shifted(ink, -shadow_shift, shadow_shift), solid(2));
  // Colour 1 ink with every other pixel of every other row in colour 2.
  paint(screen, ink, [](int x, int y) { return (x % 2 == 0 && y % 2 == 0) ? 2 : 1; });
}

}  // namespace title_art
