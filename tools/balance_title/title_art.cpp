#include "title_art.h"

#include <stdexcept>
#include <string_view>

#include "title_letters.h"

namespace balance_title {

namespace {

constexpr std::string_view title_text = "SOLVING EQUATIONS";
constexpr int letter_gap = 3;
constexpr int word_gap = 10;
constexpr int shadow_shift = 2;  // left and down
constexpr int top_row = 4;       // the picture's first rows stay blank
constexpr int shadow_colour = 2;

// Colour 1 ink with every other pixel of every other row in colour 2.
int ink_colour(int x, int y) {
  return (x % 2 == 0 && y % 2 == 0) ? 2 : 1;
}

// Calls plot(x, y) for every ink pixel of the title text, its left edge at `left`.
template <typename Plot>
void for_each_ink_pixel(int left, int top, Plot plot) {
  int x = left;
  for (char c : title_text) {
    if (c == ' ') {
      x += word_gap - letter_gap;
      continue;
    }
    const Letter& shape = letter(c);
    for (int row = 0; row < letter_height; ++row)
      for (int column = 0; column < shape.width(); ++column)
        if (shape.rows[row][column] == '#') plot(x + column, top + row);
    x += shape.width() + letter_gap;
  }
}

}  // namespace

void draw_title(drillkit::Screen& screen, int x, int y) {
  // The shadow starts at the picture's left edge: drawn at x 55, the 212-pixel lettering
  // stands in the middle of the screen, under the frame's centred heading.
  int left = x + shadow_shift;
  int top = y + top_row;
  for_each_ink_pixel(left, top, [&](int px, int py) {
    screen.set_pixel(px - shadow_shift, py + shadow_shift, shadow_colour);
  });
  for_each_ink_pixel(left, top,
                     [&](int px, int py) { screen.set_pixel(px, py, ink_colour(px - x, py - y)); });
}

drillkit::StoredPicture make_title_picture() {
  drillkit::Screen screen;
  draw_title(screen, 0, 0);
  for (int y = 0; y < drillkit::screen_height; ++y)
    for (int x = 0; x < drillkit::screen_width; ++x)
      if (screen.pixel(x, y) != 0 && (x >= title_size.width || y >= title_size.height))
        throw std::runtime_error("the lettering is larger than the title picture");
  return screen.copy_from(0, 0, title_size.width - 1, title_size.height - 1);
}

}  // namespace balance_title
