/*
 * Reads a PIN, checks its form and, at a terminal, has it typed again to catch a slip.
 */
#include "pin_input.h"

#include "drillkit/pin_hash.h"
#include "secret_input.h"

namespace students {

std::optional<std::string> read_pin(std::string_view whose, std::string& error) {
  const auto pin = read_secret_line("PIN for " + std::string(whose) + " (four digits): ");
  if (!pin || !drillkit::is_pin(*pin)) {
    error = "a PIN is four digits, given on standard input";
    return std::nullopt;
  }
  // Input from a pipe is not asked for a second line, as the terminal test comes first.
  if (input_is_terminal() && read_secret_line("The same PIN again: ") != pin) {
    error = "the two PINs differ";
    return std::nullopt;
  }
  return pin;
}

}  // namespace students
