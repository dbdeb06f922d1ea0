#pragma once
// Typing a PIN on the screen.

#include <optional>
#include <string>

#include "drillkit/machine.h"
#include "name_entry.h"

namespace menu {

// Reads four digits at the place, each shown as a star with an underscore where the next one
// goes; a fifth digit is refused with a beep, and Enter before four gives the student advice.
// The PIN, or nothing when the student pressed Esc to go back.
std::optional<std::string> enter_pin(drillkit::Machine& machine, const NamePlace& place,
                                     const Advice& advise);

}  // namespace menu
