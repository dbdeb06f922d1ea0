#pragma once
// A file's name as a message shows it. A name comes from outside (a command line, a setting, a
// folder that every student can write), so it may hold a line end that would split a message
// in two or an escape sequence that a terminal would take as a command.

#include <filesystem>
#include <string>

namespace drillkit {

// The name as it is when every character of it is a printable UTF-8 character; else in double
// quotes, with each control character, each byte that is not UTF-8, and the quote and the
// backslash escaped as in C ("class\n7/STUDENTS.DAT", "\x1b[2J", "\xff").
std::string file_name_text(const std::filesystem::path& file);

}  // namespace drillkit
