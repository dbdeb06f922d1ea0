// The score line, broken into lines at blanks and hyphens.
#include "drillkit/lesson.h"

namespace drillkit {

int Lesson::print_wrapped(std::string_view wrap_text, int print_row, int wrap_column,
                          int wrap_width) {
  const std::size_t width = static_cast<std::size_t>(wrap_width);
  for (;;) {
    screen.locate(print_row, wrap_column);
    if (wrap_text.size() < width) {
      screen.print_line(wrap_text);
      return print_row + 1;
    }
    std::size_t split = 0;  // characters of the line, the break character included
    for (std::size_t i = width; i >= 1; --i) {
      if (wrap_text[i - 1] == ' ' || wrap_text[i - 1] == '-') {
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
    screen.print_line(wrap_text.substr(0, split));
    wrap_text.remove_prefix(split);
    ++print_row;
  }
}

}  // namespace drillkit
