// timesign's title: "MULTIPLYING & DIVIDING" in slanted letters filled with colour 1 and
// outlined in colour 2, over a slanted bar with a colour-3 edge and a dotted colour-1 stripe.

#include <string_view>

#include "pixel_mask.h"
#include "title_designs.h"
#include "title_letters.h"

namespace title_art {

namespace {

// The bar, a parallelogram whose top edge is shifted right by bar_slant_px: the edge in colour
// 3; the inside flood-filled, then thinned to three rows of dots.
void draw_bar(drillkit::Screen& screen, int title_width) {
  constexpr int bar_top = 23;
  constexpr int bar_bottom = 32;
  constexpr int bar_left = 2;
  constexpr int bar_right_margin = 11;
  constexpr int bar_slant_px = 8;
  const int bar_right = title_width - bar_right_margin;
  const int top_left = bar_left + bar_slant_px;
  const int top_right = bar_right + bar_slant_px;
  screen.line(top_left, bar_top, top_right, bar_top, 3);
  screen.line(top_right, bar_top, bar_right, bar_bottom, 3);
  screen.line(bar_right, bar_bottom, bar_left, bar_bottom, 3);
  screen.line(bar_left, bar_bottom, top_left, bar_top, 3);
  const int middle = (bar_top + bar_bottom) / 2;
  screen.flood_fill((top_left + bar_right) / 2, middle, 1, 3);
  for (int y = bar_top + 1; y < bar_bottom; ++y)
    for (int x = 0; x < title_width; ++x) {
      if (screen.pixel(x, y) != 1) continue;
      const int from_middle = y - middle;
      const bool dot = from_middle >= -2 && from_middle <= 2 && from_middle % 2 == 0 &&
                       (x + from_middle / 2) % 2 == 0;
      if (!dot) screen.set_pixel(x, y, 0);
    }
}

}  // namespace

void draw_timesign_title(drillkit::Screen& screen, drillkit::PictureSize size) {
  constexpr std::string_view heading = "MULTIPLYING & DIVIDING";
  constexpr Spacing spacing{.letter_gap = 2, .word_gap = 7, .kerning = Kerning::by_shape};
  constexpr int heading_top = 1;
  constexpr Slant slant{.top_lean_px = 4};
  const PlacedText text = place_text(heading, timesign_letters(), spacing);
  // Centred on the letters' width with the slant's lean at the top.
  const int inked_width = text.width + slant.lean(0, text.height);
  const PixelMask letters = text_mask(text, (size.width - inked_width) / 2, heading_top, slant);
  paint(screen, letters, solid(1));
  paint(screen, outline(letters), solid(2));
  draw_bar(screen, size.width);
}

}  // namespace title_art
