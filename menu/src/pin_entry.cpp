/*
 * Runs the loop of typing a PIN: draw, wait for a key, let PinField judge it, then act on the
 * verdict. The field is made anew for each call, so a second try starts empty, and the screen gets
 * only the number of digits typed, as stars.
 */
#include "pin_entry.h"

#include "drillkit/pin_hash.h"
#include "pin_field.h"

namespace menu {
namespace {

constexpr std::string_view short_pin_advice = "A PIN has four digits.";

void show_field(drillkit::Screen& screen, const NamePlace& place, const PinField& field) {
  std::string cells(field.text().size(), '*');
  if (cells.size() < drillkit::pin_digits) cells += '_';
  cells.resize(drillkit::pin_digits + 1, ' ');
  screen.print_at(place.row, place.column, cells);
}

}  // namespace

std::optional<std::string> enter_pin(drillkit::Machine& machine, const NamePlace& place,
                                     const Advice& advise) {
  PinField field;
  const drillkit::AcceptedKeys accepts = pin_keys();
  bool advised = false;
  for (;;) {
    show_field(machine.screen(), place, field);
    const PinKey result = field.take_key(machine.wait_key(accepts));
    // Done before the switch, so leaving by Enter or Esc also clears the advice, and a second
    // Enter on a short PIN clears it and gives it again. Ignored keys leave it.
    if (advised && result != PinKey::ignored) {
      advise("");
      advised = false;
    }
    switch (result) {
      case PinKey::entered:
        return field.text();
      case PinKey::back:
        return std::nullopt;
      case PinKey::full:
        machine.beep();
        break;
      case PinKey::short_enter:
        advise(short_pin_advice);
        advised = true;
        break;
      default:
        break;
    }
  }
}

}  // namespace menu
