#pragma once
// A PIN as the teacher gives it: on standard input, never on the command line (where every
// user of the machine can read it) nor echoed to the terminal.

#include <optional>
#include <string>
#include <string_view>

namespace students {

// From a terminal: asks for the PIN twice (on stderr), with the terminal's echo off, and
// takes it when both agree. From a pipe or a file: the first line. Nothing, with `error` set,
// when no PIN of four digits was given.
std::optional<std::string> read_pin(std::string_view whose, std::string& error);

}  // namespace students
