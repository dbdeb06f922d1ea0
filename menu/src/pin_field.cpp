/*
 * Holds the rules for typing a PIN, without drawing anything: pin_keys names the keys for the
 * wait, and take_key applies one key and reports the outcome.
 */
#include "pin_field.h"

#include "drillkit/key_notation.h"
#include "drillkit/pin_hash.h"

namespace menu {

drillkit::AcceptedKeys pin_keys() {
  drillkit::AcceptedKeys keys;
  keys.add_range('0', '9');
  keys.add(std::string(1, drillkit::key_backspace)).add(std::string(1, drillkit::key_enter));
  keys.add(std::string(1, drillkit::key_esc));
  return keys;
}

PinKey PinField::take_key(std::string_view key) {
  // Enter leaves a short text as it is, so the student can go on from the digits already typed.
  if (key == std::string_view(&drillkit::key_enter, 1))
    return drillkit::is_pin(text_) ? PinKey::entered : PinKey::short_enter;
  if (drillkit::is_esc(key)) return PinKey::back;
  if (key == std::string_view(&drillkit::key_backspace, 1) ||
      key == drillkit::extended_key(drillkit::scan_left) ||
      key == drillkit::extended_key(drillkit::scan_delete)) {
    if (text_.empty()) return PinKey::ignored;
    text_.pop_back();
    return PinKey::deleted;
  }
  if (key.size() != 1 || key[0] < '0' || key[0] > '9') return PinKey::ignored;
  // Checked before adding, so the text never grows beyond pin_digits.
  if (text_.size() >= drillkit::pin_digits) return PinKey::full;
  text_ += key[0];
  return PinKey::typed;
}

}  // namespace menu
