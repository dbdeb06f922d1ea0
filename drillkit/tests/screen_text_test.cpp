#include "drillkit/screen_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "drillkit/glyphs.h"
#include "drillkit_testing/scratch_folder.h"

namespace drillkit {
namespace {

std::string blank_line() {
  return std::string(40, ' ');
}

TEST(ReadCell, GivesBackThePictureCharactersAndLetters) {
  Screen screen;
  const std::vector<unsigned char> codes{1, 2, 3, 4, 5, 6, 'A', 'x', '7', '-', '+', '?'};
  for (std::size_t i = 0; i < codes.size(); ++i) {
    screen.put_glyph(3, static_cast<int>(i) + 1, codes[i]);
  }
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(read_cell(screen, 3, static_cast<int>(i) + 1), codes[i]) << "code " << int{codes[i]};
  }
}

TEST(ReadCell, ThePictureCharactersAreDistinctAndNotBlank) {
  const auto& glyphs = cp437_glyphs();
  std::set<Glyph> seen;
  for (unsigned char code = 1; code <= 6; ++code) {
    EXPECT_NE(glyphs[code], Glyph{}) << int{code};
    EXPECT_TRUE(seen.insert(glyphs[code]).second) << int{code};
    EXPECT_FALSE(cp437_glyph_is_stand_in(code)) << int{code};
  }
}

TEST(ReadCell, EveryPrintableAsciiCharacterReadsAsItself) {
  Screen screen;
  for (int code = 33; code <= 126; ++code) {
    screen.put_glyph(1, 1, static_cast<unsigned char>(code));
    EXPECT_EQ(read_cell(screen, 1, 1), code);
  }
}

TEST(ReadCell, EveryCodeReadsAsACodeWithTheSameGlyph) {
  const auto& glyphs = cp437_glyphs();
  Screen screen;
  for (int code = 0; code <= 255; ++code) {
    auto c = static_cast<unsigned char>(code);
    screen.put_glyph(10, 20, c);
    int read = read_cell(screen, 10, 20);
    ASSERT_GE(read, 0) << code;
    EXPECT_EQ(glyphs[static_cast<std::size_t>(read)], glyphs[c]) << code;
    // A code drawn with a borrowed glyph never hides the code that the glyph belongs to.
    if (cp437_glyph_is_stand_in(static_cast<unsigned char>(read))) {
      for (int other = 0; other <= 255; ++other) {
        auto o = static_cast<unsigned char>(other);
        EXPECT_FALSE(glyphs[o] == glyphs[c] && !cp437_glyph_is_stand_in(o))
            << code << " reads as the stand-in " << read << " instead of " << other;
      }
    }
  }
}

TEST(ReadCell, BlankCellsAreBlanks) {
  Screen screen;
  for (int code : {0, 32, 255}) {
    screen.put_glyph(2, 2, static_cast<unsigned char>(code));
    EXPECT_EQ(read_cell(screen, 2, 2), 32) << code;
  }
  EXPECT_EQ(read_cell(screen, 25, 40), 32);
}

TEST(ReadCell, ACellShowingNoGlyphIsUnreadable) {
  Screen screen;
  screen.put_glyph(1, 1, 'A');
  screen.set_pixel(0, 0, 1);  // another colour in the cell
  EXPECT_EQ(read_cell(screen, 1, 1), -1);

  screen.put_glyph(1, 2, 'A');
  screen.set_pixel(15, 7, screen.pixel(15, 7) == 3 ? 0 : 3);  // one pixel off
  EXPECT_EQ(read_cell(screen, 1, 2), -1);

  screen.line(16, 0, 23, 7, 3);  // a drawing, not a character
  EXPECT_EQ(read_cell(screen, 1, 3), -1);

  EXPECT_EQ(read_cell(screen, 0, 1), -1);
  EXPECT_EQ(read_cell(screen, 1, 41), -1);
}

TEST(ScreenText, ShowsThePrintedTextRowByRow) {
  Screen screen;
  screen.locate(13, 3);
  screen.print("Your answer: ");
  screen.print_number(-12);
  screen.locate(25, 1);
  screen.print(std::string("\x01\x02 ok \x03", 7));
  EXPECT_EQ(screen_text_row(screen, 13), "  Your answer: -12 " + std::string(21, ' '));
  EXPECT_EQ(screen_text_row(screen, 25), "☺☻ ok ♥" + std::string(33, ' '));
  EXPECT_EQ(screen_text_row(screen, 1), blank_line());

  std::string text = screen_text(screen);
  std::string want;
  for (int row = 1; row <= 25; ++row) want += screen_text_row(screen, row) + "\n";
  EXPECT_EQ(text, want);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
}

TEST(ScreenText, MarksAnUnreadableCell) {
  Screen screen;
  screen.line(0, 0, 319, 3, 1, Shape::filled);
  EXPECT_EQ(screen_text_row(screen, 1).substr(0, 6), "\uFFFD\uFFFD");
  EXPECT_EQ(screen_text_row(screen, 2), blank_line());
}

TEST(Cp437ToUtf8, GivesTheUnicodeCharacters) {
  struct Case {
    unsigned char code;
    std::string utf8;
  };
  for (const Case& c : std::vector<Case>{{'A', "A"},
                                         {' ', " "},
                                         {1, "☺"},
                                         {3, "♥"},
                                         {6, "♠"},
                                         {16, "►"},
                                         {127, "⌂"},
                                         {130, "é"},
                                         {196, "─"},
                                         {219, "█"},
                                         {225, "ß"},
                                         {246, "÷"},
                                         {255, "\u00A0"}}) {
    EXPECT_EQ(cp437_to_utf8(c.code), c.utf8) << int{c.code};
  }
  EXPECT_EQ(cp437_to_utf8(std::string_view("caf\x82 \x04")), "café ♦");
  EXPECT_EQ(cp437_to_utf8(std::string_view()), "");
}

}  // namespace
}  // namespace drillkit
