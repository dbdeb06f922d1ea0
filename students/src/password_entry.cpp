/*
 * Reads one line from standard input, with echo off during the read when that is a terminal.
 */
#include "password_entry.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace students {

std::optional<std::string> read_password(const std::string& prompt) {
  termios saved{};
  const bool terminal = ::isatty(STDIN_FILENO) == 1 && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    std::cerr << prompt << std::flush;
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
  }
  std::string password;
  const bool read = static_cast<bool>(std::getline(std::cin, password));
  // The restore comes before the check for a failed read, so end of input does not leave the
  // terminal without echo.
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
    std::cerr << '\n';
  }
  if (!read) return std::nullopt;
  // A line ending in CRLF keeps its carriage return after getline.
  if (!password.empty() && password.back() == '\r') password.pop_back();
  return password;
}

}  // namespace students
