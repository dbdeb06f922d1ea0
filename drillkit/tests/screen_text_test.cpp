/*
 * Puts glyphs, text and plain drawing on a Screen and expects read_cell, screen_text_row and
 * screen_text to recover the characters from the pixels, with -1 or U+FFFD where a cell matches
 * none. cp437_to_utf8 turns codes into text, so its mapping is checked too, against iconv and
 * against written-out cases. Rows and columns count from 1 on a grid of 25 by 40, while pixels
 * count from 0, eight to a cell each way.
 */
#include "drillkit/screen_text.h"

#include <gtest/gtest.h>
#include <iconv.h>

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

// A row reads back at its full width of 40 columns, so an empty one is 40 spaces and not an empty
// string.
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
  }
}

TEST(ReadCell, EveryPrintableAsciiCharacterReadsAsItself) {
  Screen screen;
  for (int code = 33; code <= 126; ++code) {
    // The same cell is used again for each code, so put_glyph has to clear the previous glyph:
    // leftover pixels would make a shape that matches no character.
    screen.put_glyph(1, 1, static_cast<unsigned char>(code));
    EXPECT_EQ(read_cell(screen, 1, 1), code);
  }
}

// Each of the 256 codes shows a glyph of its own: what a student sees is the character typed
// (a ß is no α, a ║ no │), and the screen's text reads back code by code.
TEST(ReadCell, EveryCodeReadsBackAsItself) {
  Screen screen;
  for (int code = 0; code <= 255; ++code) {
    screen.put_glyph(10, 20, static_cast<unsigned char>(code));
    // Codes 0, 32 and 255 all look empty, so the pixels cannot tell them apart and each reads back
    // as the plain space, 32.
    const int blank = code == 0 || code == 255 ? 32 : code;
    EXPECT_EQ(read_cell(screen, 10, 20), blank)
        << code << " (" << cp437_to_utf8(static_cast<unsigned char>(code)) << ") reads as "
        << cp437_to_utf8(static_cast<unsigned char>(read_cell(screen, 10, 20)));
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
  // Cell (1, 2) covers x 8 to 15 and y 0 to 7, so this is its bottom right corner. Choosing 0 or 3
  // by the present value makes sure the pixel really changes.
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
  // Two leading blanks, 13 characters of prompt and "-12 " make 19, hence the 21 spaces expected
  // after them.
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
  // The bar covers y 0 to 3, the upper half of text row 1 alone; row 2 begins at y 8 and stays
  // blank. U+FFFD takes three bytes in UTF-8, so the first 6 bytes are two cells.
  screen.line(0, 0, 319, 3, 1, Shape::filled);
  EXPECT_EQ(screen_text_row(screen, 1).substr(0, 6), "\uFFFD\uFFFD");
  EXPECT_EQ(screen_text_row(screen, 2), blank_line());
}

// The standard mapping of code page 437 to Unicode, as the C library's converter has it,
// checked code by code: the text read back, the names and the keys all rest on it. The C
// library maps codes 1 to 31 and 127 to control characters, where the screen shows pictures.
TEST(Cp437ToUtf8, AgreesWithTheCLibrarysCodePage437) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  ASSERT_NE(converter, reinterpret_cast<iconv_t>(-1)) << "the C library has no CP437";
  for (int code = 32; code <= 255; ++code) {
    if (code == 127) continue;
    char in = static_cast<char>(code);
    char out[8] = {};
    char* in_at = &in;
    char* out_at = out;
    // iconv counts both totals down as it works, so sizeof out - out_left is the number of bytes
    // written: a two-byte é leaves 6 of 8, which gives 2.
    std::size_t in_left = 1, out_left = sizeof out;
    ASSERT_NE(iconv(converter, &in_at, &in_left, &out_at, &out_left), static_cast<std::size_t>(-1))
        << code;
    EXPECT_EQ(cp437_to_utf8(static_cast<unsigned char>(code)),
              std::string(out, sizeof out - out_left))
        << code;
  }
  iconv_close(converter);
}

TEST(Cp437ToUtf8, GivesTheUnicodeCharacters) {
  struct Case {
    unsigned char code;
    std::string utf8;
  };
  // Codes 1, 3, 6, 16 and 127 are pictures that the iconv comparison leaves out. Code 255 becomes
  // a no-break space here, although its cell reads back as 32.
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
