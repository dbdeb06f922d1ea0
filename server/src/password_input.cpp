/*
 * Reads a new password and, at a terminal only, reads it a second time to compare; piped input is
 * read once, and an empty line counts as none.
 */
#include "password_input.h"

#include "secret_input.h"

namespace school_server {

std::optional<std::string> read_new_password(std::string& error) {
  auto password = students::read_secret_line("Password: ");
  if (password && students::input_is_terminal() &&
      students::read_secret_line("The same password again: ") != password) {
    error = "the two passwords differ";
    return std::nullopt;
  }
  if (!password || password->empty()) {
    error = "no password was given";
    return std::nullopt;
  }
  return password;
}

}  // namespace school_server
