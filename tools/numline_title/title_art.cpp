#include "title_art.h"

#include <stdexcept>
#include <string_view>

#include "title_letters.h"

namespace numline_title {

namespace {

constexpr std::string_view title_text = "ADDING & SUBTRACTING INTEGERS";
constexpr int letter_gap = 1;  // between the outlines of two letters: the shadow fills it
constexpr int glyph_colour = 1;

// The strokes of the text, one pixel wide, with room for the outline on every side.
void draw_strokes(drillkit::Screen& strokes) {
  int x = 1;
  for (char character : title_text) {
    const Letter letter = title_letter(character);
    for (const Stroke& s : letter.strokes)
      strokes.line(x + s.x1, 1 + s.y1, x + s.x2, 1 + s.y2, glyph_colour);
    x += letter.width + 2 + letter_gap;
  }
}

bool is_stroke(const drillkit::Screen& strokes, int x, int y) {
  return x >= 0 && y >= 0 && x < title_width && y < title_height &&
         strokes.pixel(x, y) == glyph_colour;
}

bool touches_stroke(const drillkit::Screen& strokes, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (is_stroke(strokes, x + dx, y + dy)) return true;
  return false;
}

}  // namespace

drillkit::StoredPicture draw_title(drillkit::Screen& screen) {
  drillkit::Screen strokes;
  draw_strokes(strokes);
  screen.line(0, 0, title_width - 1, title_height - 1, 0, drillkit::Shape::filled);
  // The strokes become a dotted inside, the pixels around them the outline.
  for (int y = 0; y < title_height; ++y)
    for (int x = 0; x < title_width; ++x) {
      if (is_stroke(strokes, x, y))
        screen.set_pixel(x, y, (x + y) % 2 == 0 ? 1 : 0);
      else if (touches_stroke(strokes, x, y))
        screen.set_pixel(x, y, 3);
    }
  // The shadow falls one pixel down and to the right of each outlined letter.
  for (int y = title_height - 1; y > 0; --y)
    for (int x = title_width - 1; x > 0; --x)
      if (!touches_stroke(strokes, x, y) && touches_stroke(strokes, x - 1, y - 1))
        screen.set_pixel(x, y, 2);
  return screen.copy_from(0, 0, title_width - 1, title_height - 1);
}

std::vector<std::int16_t> title_list(const drillkit::StoredPicture& picture) {
  const int used = drillkit::picture_word_count({title_width, title_height});
  for (int word = list_words + 1; word < used; ++word)
    if (picture[word] != 0)
      throw std::runtime_error("the title draws past the words that the list carries");
  return {picture.begin() + 1, picture.begin() + 1 + list_words};
}

}  // namespace numline_title
