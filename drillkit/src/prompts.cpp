// Keys, the text cursor, clearing, centring, the continue prompt and the pauses.
#include <algorithm>

#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"

namespace drillkit {

std::string Lesson::wait_key(const AcceptedKeys& accepts) {
  return machine.wait_key(accepts);
}

std::string Lesson::ask_yes_no() {
  const AcceptedKeys yes_no = AcceptedKeys().add("y").add("n").add("Y").add("N");
  // Capitals are folded to small letters, so callers compare with "y" and "n" alone; any other key
  // that comes back is ignored without a beep.
  for (;;) {
    std::string key = wait_key(yes_no);
    if (key == "Y") key = "y";
    if (key == "N") key = "n";
    if (key == "y" || key == "n") return key;
  }
}

std::string Lesson::wait_continue_key() {
  const AcceptedKeys go_on_or_stop = AcceptedKeys().add(" ").add(std::string(1, key_esc));
  for (;;) {
    std::string key = wait_key(go_on_or_stop);
    if (is_esc(key) || key == " ") return key;
  }
}

namespace {

bool is_digit_key(std::string_view key) {
  // Compares as text: an empty key sorts before "0" and fails, which lets read_digit_key_for look
  // at key[0] afterwards.
  return key >= "0" && key <= "9";
}

}  // namespace

int Lesson::read_digit_key() {
  // The digit is spoken here and not in read_digit_key_for, so read_key_in_range, which shares
  // that reader, does not speak its key.
  const int digit = read_digit_key_for(AcceptedKeys().add_range('0', '9'));
  say(std::to_string(digit));
  return digit;
}

int Lesson::read_digit_key_for(const AcceptedKeys& accepts) {
  for (;;) {
    std::string key = wait_key(accepts);
    if (is_digit_key(key)) {
      note_typed(key);
      // The character codes of the digits are consecutive, so '7' - '0' is 7.
      return key[0] - '0';
    }
    screen.print("\a");
  }
}

std::string Lesson::read_key_in_range(std::string_view range_low, std::string_view range_high) {
  // The accepted keys are built from the first character of each bound, so neither bound may be
  // empty.
  const AcceptedKeys range = AcceptedKeys().add_range(range_low[0], range_high[0]);
  for (;;) {
    // numline reads digits only, beeping at the rest, and beeps again at a digit out of range.
    std::string key =
        profile.range_reader_beeps ? std::to_string(read_digit_key_for(range)) : wait_key(range);
    // The comparison is by text, which matches numeric order because the keys compared here are
    // single digits or characters.
    if (key >= range_low && key <= range_high) return key;
    if (profile.range_reader_beeps) machine.beep();
  }
}

TextPlace Lesson::save_cursor() const {
  return {screen.cursor_row(), screen.cursor_column()};
}

void Lesson::restore_cursor(TextPlace saved) {
  screen.locate(saved.row, saved.column);
}

void Lesson::clear_from_row(int clear_row) {
  // Text row r begins at pixel 8 * r - 8, so row 20 begins at 152. The profile's floor keeps
  // anything above it from being cleared, however small the row.
  int y = std::max(8 * clear_row - 8, profile.clear_floor_y);
  screen.line(0, y, 320, 200, 0, Shape::filled);
}

void Lesson::print_centered(int print_row, std::string_view centered_text) {
  int length = static_cast<int>(centered_text.size());
  // Ten characters start at column 16 and end at 25, and forty start at column 1. For longer texts
  // locate holds the column at 1 and print cuts off the tail.
  screen.locate(print_row, 21 - length / 2);
  screen.print_line(centered_text);
}

Continuation Lesson::continue_prompt() {
  // Exclusive-or shows the picture in its own colours only where the strip is blank; the filled
  // box after the key wipes the strip instead of restoring what was there.
  screen.copy_to(45, 177, handover.prompt_picture, CopyMode::exclusive_or);
  // What the prompt's picture shows.
  say("Press the space bar to go on, or Esc to stop.");
  if (!profile.continue_tune.empty() && (state.option == 1 || state.option == 2))
    machine.play_tune(profile.continue_tune);
  std::string key = wait_continue_key();
  screen.line(0, 177, 319, 199, 0, Shape::filled);
  return is_esc(key) ? Continuation::stop : Continuation::go_on;
}

void Lesson::pause() {
  float pause_s = profile.pause_s;
  // A length set by hold_next_pause counts only if the profile allows it; otherwise the profile's
  // own length stands.
  if (profile.pause_takes_held_length && held_pause_s_) pause_s = *held_pause_s_;
  pause_for(pause_s);
}

void Lesson::pause_short() {
  if (profile.pause_short_s) pause_for(*profile.pause_short_s);
}

void Lesson::pause_for(float pause_s) {
  // Dropped even when this pause did not use it, so a held length reaches no further than the next
  // pause_for.
  held_pause_s_.reset();
  machine.sleep_for(pause_s);
}

void Lesson::hold_next_pause(float pause_s) {
  held_pause_s_ = pause_s;
}

}  // namespace drillkit
