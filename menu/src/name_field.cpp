/*
 * Holds the rules for typing a name, without drawing anything. name_keys says which keys a wait
 * should let through, and take_key applies one key to the text and reports what came of it, so the
 * caller can choose between a beep, advice and leaving. take_key checks each key itself and
 * ignores what it does not know.
 */
#include "name_field.h"

#include <algorithm>

#include "drillkit/key_notation.h"
#include "drillkit/letters.h"

namespace menu {
namespace {

bool is_delete_key(std::string_view key) {
  return key == std::string_view(&drillkit::key_backspace, 1) ||
         key == drillkit::extended_key(drillkit::scan_left) ||
         key == drillkit::extended_key(drillkit::scan_delete);
}

bool is_back_key(std::string_view key) {
  return drillkit::is_esc(key) || key == drillkit::extended_key(drillkit::scan_up);
}

}  // namespace

drillkit::AcceptedKeys name_keys(GoingBack going_back) {
  drillkit::AcceptedKeys keys;
  keys.add_characters(drillkit::is_name_character);
  keys.add(std::string(1, drillkit::key_backspace)).add(std::string(1, drillkit::key_enter));
  if (going_back == GoingBack::offered) keys.add(std::string(1, drillkit::key_esc));
  return keys;
}

NameKey NameField::take_key(std::string_view key) {
  if (key == std::string_view(&drillkit::key_enter, 1)) {
    // A text of blanks alone counts as empty, since no character but a blank is found.
    const std::size_t end = text_.find_last_not_of(' ');
    if (end == std::string::npos) return NameKey::empty_enter;
    if (std::none_of(text_.begin(), text_.end(), [](char c) {
          return drillkit::is_cp437_letter(static_cast<unsigned char>(c));
        }))
      return NameKey::no_letter_enter;
    // "Ann  " has its last non-blank at 2, so the cut from 3 leaves "Ann". The cut comes after
    // both refusals: a refused text keeps its blanks.
    text_.erase(end + 1);
    return NameKey::accepted;
  }
  if (is_back_key(key)) return NameKey::back;
  if (is_delete_key(key)) {
    if (text_.empty()) return NameKey::ignored;
    text_.pop_back();
    return NameKey::deleted;
  }
  if (key.size() != 1 || !drillkit::is_name_character(static_cast<unsigned char>(key[0])))
    return NameKey::ignored;
  if (full()) return NameKey::full;
  // A name starts with a letter or a sign, never with a blank.
  if (key[0] == ' ' && text_.empty()) return NameKey::ignored;
  text_ += key[0];
  return NameKey::typed;
}

}  // namespace menu
