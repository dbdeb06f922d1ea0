#pragma once
// A secret the teacher gives (a PIN, a password): on standard input, never on the command line
// (where every user of the machine can read it) nor echoed to the terminal.

#include <optional>
#include <string>
#include <string_view>

namespace students {

// Whether standard input is a terminal, where a secret is asked for.
bool input_is_terminal();

// From a terminal: `prompt` on stderr, then a line typed with the terminal's echo off. From a
// pipe or a file: the next line. Nothing at the input's end.
std::optional<std::string> read_secret_line(std::string_view prompt);

}  // namespace students
