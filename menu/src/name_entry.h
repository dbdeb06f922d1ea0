#pragma once
// Typing a name on the screen.

#include <string>

#include "drillkit/machine.h"

namespace menu {

// Reads a name of at most `max_length` characters at text (row, column). The typed text is
// shown with an underscore where the next character goes; Enter with a name that is not
// empty ends it, and the name stays on the screen without the underscore.
std::string enter_name(drillkit::Machine& machine, int row, int column, int max_length);

}  // namespace menu
