#pragma once
// What a student sees: the text grid read back from the pixels.

#include <string>
#include <string_view>

#include "drillkit/screen.h"

namespace drillkit {

// The code page 437 code whose glyph the cell (row, column) shows exactly, colour 3 on 0;
// 32 for an all-background cell; -1 when it shows no glyph exactly.
int read_cell(const Screen& screen, int row, int column);
// 25 lines of 40 characters, UTF-8, each line ended by '\n'; U+FFFD for an unreadable cell.
std::string screen_text(const Screen& screen);
// One row (1..25) of screen_text without its line end.
std::string screen_text_row(const Screen& screen, int row);
// One row (1..25) as the code page 437 codes its cells show, without the blanks around them;
// a cell that shows no glyph exactly reads as a blank. What the row says when read aloud.
std::string row_codes(const Screen& screen, int row);
// Code page 437 character to its Unicode text (UTF-8).
std::string cp437_to_utf8(unsigned char code);
std::string cp437_to_utf8(std::string_view text);

}  // namespace drillkit
