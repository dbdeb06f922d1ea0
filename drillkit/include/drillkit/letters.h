#pragma once
// Which characters are letters, and letters without their case: for the names that students
// type (code page 437, as the screen and the record keep them) and the names of a class list
// (UTF-8, in any script). The C library's Unicode locale classifies them, so that every letter
// counts as the student expects; should that locale be missing, the ASCII letters still do.

#include <string>
#include <string_view>

namespace drillkit {

// Whether the code page 437 character is a letter (accented and Greek ones included).
bool is_cp437_letter(unsigned char code);
// Whether a name may hold the character: letters, blanks, apostrophes and hyphens.
bool is_name_character(unsigned char code);
// The text with every letter that has a lower-case form in code page 437 turned into it:
// two names that differ only in case fold to the same text.
std::string cp437_folded(std::string_view text);
// Whether the UTF-8 text holds at least one letter, of any script.
bool has_letter(std::string_view utf8);

}  // namespace drillkit
