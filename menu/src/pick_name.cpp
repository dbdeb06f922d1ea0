/*
 * Draws a scrolling list of names and runs the loop in which one is picked. NamePicker holds the
 * choice and the typed letters, while the loop keeps the top of the window and the name last
 * spoken. Each round fits the window to the choice, redraws it, speaks if needed and only then
 * waits for a key.
 */
#include "pick_name.h"

#include <algorithm>
#include <optional>

#include "name_picker.h"

namespace menu {
namespace {

constexpr unsigned char chosen_mark = 26;  // →
constexpr unsigned char more_above = 30;   // ▲
constexpr unsigned char more_below = 31;   // ▼
constexpr std::string_view typed_label = "Typed: ";

// The first name shown: the chosen one stays in sight, and the window moves no more than that
// needs.
std::size_t first_shown(std::size_t top, std::size_t chosen, std::size_t rows) {
  // With 10 rows and top 0, choosing index 10 gives top 1, so the choice lands on the last row;
  // going above the top makes the choice the first row.
  if (chosen < top) return chosen;
  if (chosen >= top + rows) return chosen - rows + 1;
  return top;
}

void show(drillkit::Screen& screen, const PickPlace& place, const NamePicker& picker,
          std::size_t top) {
  const auto rows = static_cast<std::size_t>(place.rows);
  // With column 3 and last column 40, names start at 5 and may take 34 cells, up to 38, which
  // leaves a blank before the marks at 40.
  const std::size_t width = static_cast<std::size_t>(place.last_column - place.column - 3);
  const std::vector<std::string>& names = picker.names();
  for (std::size_t i = 0; i < rows; ++i) {
    const int row = place.first_row + static_cast<int>(i);
    std::string line(static_cast<std::size_t>(place.last_column - place.column + 1), ' ');
    // Wipes the whole row first, so an old arrow, a longer name or a scroll mark does not linger;
    // the marks must therefore be drawn afterwards.
    screen.print_at(row, place.column, line);
    const std::size_t index = top + i;
    if (index >= names.size()) continue;
    if (index == picker.chosen()) screen.put_glyph(row, place.column, chosen_mark);
    screen.print_at(row, place.column + 2, names[index].substr(0, width));
  }
  if (top > 0) screen.put_glyph(place.first_row, place.last_column, more_above);
  if (top + rows < names.size())
    screen.put_glyph(place.first_row + place.rows - 1, place.last_column, more_below);
  std::string typed =
      picker.typed().empty() ? std::string{} : std::string(typed_label) + picker.typed();
  typed.resize(static_cast<std::size_t>(place.last_column - place.column + 1), ' ');
  screen.print_at(place.typed_row, place.column, typed);
}

}  // namespace

std::size_t pick_name(drillkit::Machine& machine, const PickPlace& place,
                      const std::vector<std::string>& names) {
  NamePicker picker(names, static_cast<std::size_t>(place.rows));
  std::size_t top = 0;
  const drillkit::AcceptedKeys accepts = pick_keys();
  // Empty at first, which differs from any index, so the first name is spoken before a key is
  // pressed.
  std::optional<std::size_t> said;
  for (;;) {
    top = first_shown(top, picker.chosen(), static_cast<std::size_t>(place.rows));
    show(machine.screen(), place, picker, top);
    // The name the arrow points at, read aloud each time the choice moves to another.
    if (said != picker.chosen()) machine.say(names[picker.chosen()]);
    said = picker.chosen();
    const PickKey result = picker.take_key(machine.wait_key(accepts));
    if (result == PickKey::picked) return picker.chosen();
    if (result == PickKey::not_found) machine.beep();
  }
}

}  // namespace menu
