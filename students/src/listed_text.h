#pragma once
// Texts of the class file (code page 437) as the table and the CSV show them.

#include <string>
#include <string_view>

namespace students {

// UTF-8, each code as the character the tutors' screen shows for it: codes 1 to 31 and 127
// as their picture characters, and code 0, which shows as an empty cell, as a blank. No
// control character of the file reaches a terminal or a spreadsheet.
std::string listed_text(std::string_view cp437);

}  // namespace students
