#pragma once
// The four digits of a PIN as the student types them: digits only, Backspace (or the left
// arrow, or Delete) takes one back, Enter takes four, and Esc asks to go back to the list.

#include <string>
#include <string_view>

#include "drillkit/accepted_keys.h"

namespace menu {

enum class PinKey {
  typed,
  deleted,
  ignored,
  full,         // a fifth digit: refused
  short_enter,  // Enter before four digits: refused
  entered,
  back,
};

// What a PIN's wait takes: the digits, Backspace, Enter and Esc.
drillkit::AcceptedKeys pin_keys();

class PinField {
 public:
  PinKey take_key(std::string_view key);
  const std::string& text() const { return text_; }
  void clear() { text_.clear(); }

 private:
  std::string text_;
};

}  // namespace menu
