#include "password_input.h"

#include <termios.h>
#include <unistd.h>

#include <iostream>

namespace school_server {
namespace {

// Echo off for as long as it lives.
class HiddenInput {
 public:
  HiddenInput() {
    if (::tcgetattr(STDIN_FILENO, &saved_) != 0) return;
    termios quiet = saved_;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    hidden_ = ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
  }
  ~HiddenInput() {
    if (hidden_) ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
  }
  HiddenInput(const HiddenInput&) = delete;
  HiddenInput& operator=(const HiddenInput&) = delete;

 private:
  termios saved_{};
  bool hidden_ = false;
};

std::optional<std::string> prompted(const char* prompt) {
  std::cerr << prompt << std::flush;
  std::string line;
  const bool read = static_cast<bool>(std::getline(std::cin, line));
  std::cerr << '\n';
  if (!read) return std::nullopt;
  return line;
}

}  // namespace

std::optional<std::string> read_new_password(std::string& error) {
  std::optional<std::string> password;
  if (::isatty(STDIN_FILENO) == 1) {
    HiddenInput hidden;
    password = prompted("Password: ");
    const auto again = password ? prompted("The same password again: ") : std::nullopt;
    if (password && again != password) {
      error = "the two passwords differ";
      return std::nullopt;
    }
  } else {
    std::string line;
    if (std::getline(std::cin, line)) password = line;
  }
  if (password && !password->empty() && password->back() == '\r') password->pop_back();
  if (!password || password->empty()) {
    error = "no password was given";
    return std::nullopt;
  }
  return password;
}

}  // namespace school_server
