// Keys, the text cursor, clearing, centring, the continue prompt and the pauses.
#include <algorithm>

#include "drillkit/key_notation.h"
#include "drillkit/lesson.h"

namespace drillkit {

void Lesson::wait_key() {
  state.last_key = machine.wait_key();
}

void Lesson::ask_yes_no() {
  for (;;) {
    wait_key();
    if (state.last_key == "Y") state.last_key = "y";
    if (state.last_key == "N") state.last_key = "n";
    if (state.last_key == "y" || state.last_key == "n") return;
  }
}

void Lesson::wait_continue_key() {
  do {
    wait_key();
  } while (!is_esc(state.last_key) && state.last_key != " ");
}

void Lesson::read_digit_key() {
  for (;;) {
    wait_key();
    if (state.last_key >= "0" && state.last_key <= "9") {
      state.digit_value = static_cast<float>(state.last_key[0] - '0');
      return;
    }
    screen.print("\a");
  }
}

void Lesson::read_key_in_range() {
  auto in_range = [this] {
    return state.last_key >= state.range_low && state.last_key <= state.range_high;
  };
  for (;;) {
    if (profile.range_reader_beeps) {
      read_digit_key();
      if (in_range()) return;
      machine.beep();
    } else {
      wait_key();
      if (in_range()) return;
    }
  }
}

void Lesson::save_cursor() {
  state.saved_row = screen.cursor_row();
  state.saved_column = screen.cursor_column();
  state.saved_x = 8 * state.saved_column - 8;
  state.saved_y = 8 * state.saved_row;
}

void Lesson::restore_cursor() {
  screen.locate(state.saved_row, state.saved_column);
}

void Lesson::clear_from_row(int clear_row) {
  int y = std::max(8 * clear_row - 8, profile.clear_floor_y);
  screen.line(0, y, 320, 200, 0, Shape::filled);
}

void Lesson::print_centered(std::string_view centered_text) {
  int length = static_cast<int>(centered_text.size());
  screen.locate(state.print_row, 21 - length / 2);
  screen.print_line(centered_text);
}

void Lesson::continue_prompt() {
  screen.copy_to(45, 177, handover.prompt_picture, CopyMode::exclusive_or);
  if (!profile.continue_tune.empty() && (state.option == 1 || state.option == 2))
    machine.play_tune(profile.continue_tune);
  wait_continue_key();
  screen.line(0, 177, 319, 199, 0, Shape::filled);
}

void Lesson::pause() {
  if (profile.pause_fixed) state.pause_length = *profile.pause_fixed;
  pause_for();
}

void Lesson::pause_short() {
  if (!profile.pause_short) return;
  state.pause_length = *profile.pause_short;
  pause_for();
}

void Lesson::pause_for() {
  machine.sleep_for(state.pause_length);
  if (profile.pause_reset) state.pause_length = *profile.pause_reset;
}

}  // namespace drillkit
