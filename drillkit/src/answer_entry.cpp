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

bool is_allowed(const AnswerField& field, const std::string& key) {
  if (key.size() != 1) return false;
  if (field.allowed_characters.empty()) return in_default_set(key[0]);
  return field.allowed_characters.find(key[0]) != std::string_view::npos;
}

// The underline mark below the insertion point, when the field has one.
class UnderlineCursor {
 public:
  UnderlineCursor(Screen& screen, const AnswerField& field)
      : screen_(screen),
        on_(field.underline == Underline::on),
        x_(8 * field.place.column - 8),
        y_(8 * field.place.row) {}
  void show() { draw(3); }
  void hide() { draw(0); }
  // The insertion point moved by `cells` text columns.
  void move_by(int cells) { x_ += 8 * cells; }

 private:
  void draw(int colour) {
    if (on_) screen_.line(x_, y_, x_ + 8, y_ + 1, colour, Shape::filled);
  }
  Screen& screen_;
  bool on_;
  int x_;  // pixel column of the insertion point's cell
  int y_;  // the first pixel row below the cell
};

// The characters the field takes, then its two editing keys. The left arrow and Delete erase
// too, as Backspace does, and are not named again.
AcceptedKeys field_keys(const AnswerField& field) {
  AcceptedKeys keys;
  keys.add_characters([&field](unsigned char code) {
    return is_allowed(field, std::string(1, static_cast<char>(code)));
  });
  return keys.add(std::string(1, key_backspace)).add(std::string(1, key_enter));
}

}  // namespace

std::string Lesson::enter_signed_number(const AnswerField& field) {
  const AcceptedKeys accepts = field_keys(field);
  std::string text;
  UnderlineCursor underline(screen, field);
  underline.show();
  auto delete_last = [&] {
    if (text.empty()) return;
    underline.hide();
    int row = screen.cursor_row();
    int column = screen.cursor_column() - 1;
    screen.locate(row, column);
    screen.print(" ");
    screen.locate(row, column);
    text.pop_back();
    underline.move_by(-1);
    underline.show();
  };
  for (;;) {
    std::string key = machine.wait_key(accepts);
    if (key.size() == 1 && key[0] == key_enter && !text.empty()) {
      underline.hide();
      note_typed(text);
      say(text);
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
    if (text.size() >= field.max_length || !is_allowed(field, key)) continue;
    text += key;
    underline.hide();
    screen.print(key);
    underline.move_by(1);
    underline.show();
  }
}

}  // namespace drillkit
