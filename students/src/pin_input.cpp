#include "pin_input.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

#include "drillkit/pin_hash.h"

namespace students {
namespace {

// Turns the terminal's echo off for as long as it lives.
class EchoOff {
 public:
  EchoOff() {
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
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

std::optional<std::string> asked(std::string_view prompt) {
  std::cerr << prompt << std::flush;
  const EchoOff quiet;
  auto line = line_from_input();
  std::cerr << '\n';
  return line;
}

}  // namespace

std::optional<std::string> read_pin(std::string_view whose, std::string& error) {
  const bool terminal = ::isatty(STDIN_FILENO) == 1;
  const auto pin =
      terminal ? asked("PIN for " + std::string(whose) + " (four digits): ") : line_from_input();
  if (!pin || !drillkit::is_pin(*pin)) {
    error = "a PIN is four digits, given on standard input";
    return std::nullopt;
  }
  if (terminal && asked("The same PIN again: ") != pin) {
    error = "the two PINs differ";
    return std::nullopt;
  }
  return pin;
}

}  // namespace students
