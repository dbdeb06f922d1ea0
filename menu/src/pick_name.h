#pragma once
// The class list on the screen, to pick one's name from.

#include <cstddef>
#include <string>
#include <vector>

#include "drillkit/machine.h"

namespace menu {

struct PickPlace {
  int first_row = 0;    // the first row of the names
  int rows = 0;         // how many names show at a time
  int column = 0;       // the chosen name's mark; the name two columns to its right
  int last_column = 0;  // the column of the marks that say more names lie above or below
  int typed_row = 0;    // where the typed letters show
};

// Shows the names (code page 437) and lets the student choose one (name_picker.h); a letter
// that no name goes on with is refused with a beep. Returns the index of the name taken.
std::size_t pick_name(drillkit::Machine& machine, const PickPlace& place,
                      const std::vector<std::string>& names);

}  // namespace menu
