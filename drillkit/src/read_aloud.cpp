// Reading the lesson's texts aloud: what the screen shows, word for word.
#include "drillkit/lesson.h"

namespace drillkit {

void Lesson::say(std::string_view text) {
  machine.say(text);
}

void Lesson::print_aloud(int row, int column, std::string_view text) {
  screen.print_at(row, column, text);
  say(text);
}

void Lesson::print_line_aloud(int row, int column, std::string_view text) {
  screen.print_line_at(row, column, text);
  say(text);
}


}  // namespace drillkit
