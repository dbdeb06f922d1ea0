#pragma once
// Typing a name on the screen.

#include <functional>
#include <string>
#include <string_view>

#include "drillkit/machine.h"
#include "name_field.h"

namespace menu {

struct NamePlace {
  int row = 0;
  int column = 0;
  int max_length = 0;
  GoingBack going_back = GoingBack::not_offered;
};

struct EnteredName {
  std::string text;  // the name, or the text so far when the student went back
  bool went_back = false;
};

// Shows a line of advice to the student ("" takes it away again).
using Advice = std::function<void(std::string_view)>;

// Reads a name of at most `max_length` characters at its place, starting from `text`. The
// typed text is shown with an underscore where the next character goes; a letter more than
// the field takes is refused with a beep. Enter with a name that has a letter ends it, and the
// name stays on the screen without the underscore; Enter with none gives the student advice,
// which goes away once they type. The up arrow or Esc ends it too, as a wish to go back to the
// field before.
EnteredName enter_name(drillkit::Machine& machine, const NamePlace& place, std::string text,
                       const Advice& advise);

}  // namespace menu
