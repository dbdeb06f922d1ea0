// The one-line editor of a signed-number answer.
#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"

namespace drillkit {

namespace {

// The set that an empty allowed_characters stands for: blank, apostrophe, "-" to ":",
// and the letters.
bool in_default_set(char c) {
  return c == ' ' || c == '\'' || (c >= 45 && c <= 58) || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

}  // namespace

void Lesson::show_underline_cursor() {
  if (state.underline_on)
    screen.line(state.saved_x, state.saved_y, state.saved_x + 8, state.saved_y + 1, 3,
                Shape::filled);
}

void Lesson::hide_underline_cursor() {
  if (state.underline_on)
    screen.line(state.saved_x, state.saved_y, state.saved_x + 8, state.saved_y + 1, 0,
                Shape::filled);
}

std::string Lesson::enter_signed_number() {
  std::string text;
  auto delete_last = [&] {
    if (text.empty()) return;
    hide_underline_cursor();
    int row = screen.cursor_row();
    int column = screen.cursor_column() - 1;
    screen.locate(row, column);
    screen.print(" ");
    screen.locate(row, column);
    text.pop_back();
    state.saved_x -= 8;
    show_underline_cursor();
  };
  for (;;) {
    std::string key = machine.wait_key();
    if (key.size() == 1 && key[0] == key_enter && !text.empty()) {
      hide_underline_cursor();
      return text;
    }
    if (key.size() == 1 && key[0] == key_backspace) {
      delete_last();
      continue;
    }
    if (key.size() == 2 && key[0] == '\0') {
      // Left arrow and Delete edit; every other extended key is judged by its scan code.
      key.erase(0, 1);
      if (key[0] == scan_left || key[0] == scan_delete) {
        delete_last();
        continue;
      }
    }
    if (text.size() >= static_cast<std::size_t>(state.max_length)) continue;
    bool accepted =
        key.size() == 1 && (state.allowed_characters.empty()
                                ? in_default_set(key[0])
                                : state.allowed_characters.find(key[0]) != std::string::npos);
    if (!accepted) continue;
    text += key;
    hide_underline_cursor();
    screen.print(key);
    state.saved_x += 8;
    show_underline_cursor();
  }
}

}  // namespace drillkit
