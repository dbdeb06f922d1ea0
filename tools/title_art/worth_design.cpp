// worth's title: "EVALUATING EXPRESSIONS" in the screen font's capitals at twice their height,
// filled with colour 3 and outlined in colour 1.

#include <string_view>
#include <utility>
#include <vector>

#include "pixel_mask.h"
#include "title_designs.h"

namespace title_art {

namespace {

// The font's capitals, each cut to the columns it uses so that letters are spaced by their own
// width, and each row drawn twice.
const LetterSet& tall_capitals() {
  constexpr int row_repeat = 2;
  static const LetterSet set = [] {
    std::vector<std::pair<char, LetterBitmap>> letters;
    for (char c = 'A'; c <= 'Z'; ++c)
      letters.emplace_back(
          c, LetterBitmap::from_glyph(drillkit::cp437_glyphs()[static_cast<unsigned char>(c)],
                                      row_repeat));
    return LetterSet{std::move(letters)};
  }();
  return set;
}

}  // namespace

void draw_worth_title(drillkit::Screen& screen, drillkit::PictureSize size) {
  constexpr std::string_view heading = "EVALUATING EXPRESSIONS";
  // One blank column between letters for each one's outline; the words twelve apart.
  constexpr Spacing spacing{.letter_gap = 2, .word_gap = 12};
  constexpr int top_row = 7;  // letters on rows 7..22, their outline on rows 6..23
  const PlacedText text = place_text(heading, tall_capitals(), spacing);
  const PixelMask letters = text_mask(text, (size.width - text.width) / 2, top_row);
  paint(screen, letters, solid(3));
  paint(screen, outline(letters), solid(1));
}

}  // namespace title_art
