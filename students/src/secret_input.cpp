/*
 * Reads one line from standard input and hides what is typed at a terminal: a scoped guard
 * switches the echo off and puts the saved settings back when the function returns. Piped input is
 * read without a prompt.
 */
#include "secret_input.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace students {
namespace {

// Turns the terminal's echo off for as long as it lives.
class EchoOff {
 public:
  EchoOff() {
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    // TCSAFLUSH also discards whatever was typed before the echo went off. If this fails, the
    // destructor changes nothing.
    active_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
  }
  ~EchoOff() {
    if (active_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }
  EchoOff(const EchoOff&) = delete;
  EchoOff& operator=(const EchoOff&) = delete;

 private:
  termios saved_{};
  bool active_ = false;
};

std::optional<std::string> line_from_input() {
  std::string line;
  if (!std::getline(std::cin, line)) return std::nullopt;
  if (line.ends_with('\r')) line.pop_back();
  return line;
}

}  // namespace

bool input_is_terminal() {
  return ::isatty(STDIN_FILENO) == 1;
}

std::optional<std::string> read_secret_line(std::string_view prompt) {
  if (!input_is_terminal()) return line_from_input();
  std::cerr << prompt << std::flush;
  const EchoOff quiet;
  auto line = line_from_input();
  std::cerr << '\n';
  return line;
}

}  // namespace students
