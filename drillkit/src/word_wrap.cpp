// The score line, broken into lines at blanks and hyphens.
#include "drillkit/lesson.h"

namespace drillkit {

void Lesson::print_wrapped() {
  for (;;) {
    screen.locate(state.print_row, state.wrap_column);
    const std::string& text = state.wrap_text;
    std::size_t width = static_cast<std::size_t>(state.wrap_width);
    if (text.size() < width) {
      screen.print_line(text);
      return;
    }
    std::size_t split = 0;  // characters of the line, the break character included
    for (std::size_t i = width; i >= 1; --i) {
      if (text[i - 1] == ' ' || text[i - 1] == '-') {
        split = i;
        break;
      }
    }
    if (split == 0) {
      screen.print_line();
      screen.print("\a");
      screen.print("WORD TOO LONG");
      machine.stop_with_message("WORD TOO LONG");
    }
    screen.print_line(text.substr(0, split));
    state.wrap_text = text.substr(split);
    ++state.print_row;
  }
}

}  // namespace drillkit
