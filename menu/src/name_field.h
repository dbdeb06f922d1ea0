#pragma once
// The text of one name as the student types it: letters (every letter that the screen's
// character set has, accented and Greek ones included), blanks, apostrophes and hyphens, up to
// the record's field width, with Backspace, the left arrow and Delete taking back the last
// character, Enter accepting a name with a letter in it, and the up arrow or Esc asking to go
// back to the field before.

#include <string>
#include <string_view>

#include "drillkit/accepted_keys.h"

namespace menu {

enum class NameKey {
  typed,
  deleted,
  ignored,
  full,  // a name character when the field is full: the record keeps no more, so it is refused
  accepted,
  empty_enter,      // Enter with no name yet: the student needs to be told what to do
  no_letter_enter,  // Enter with a name that has no letter, such as "-": refused, with advice
  back,             // the up arrow or Esc
};

// Whether the field has one before it that Esc and the up arrow lead back to.
enum class GoingBack { not_offered, offered };

// The keys a name field takes: the name's characters, Backspace, Enter, and Esc when it leads
// back (the left arrow, Delete and the up arrow do what those do and are not named again).
drillkit::AcceptedKeys name_keys(GoingBack going_back);

class NameField {
 public:
  explicit NameField(int max_length, std::string text = {})
      : text_(std::move(text)), max_length_(max_length) {}

  // Applies one key (a character in code page 437, or code 0 and a scan code for an
  // extended key). On `accepted` the text has lost its trailing blanks.
  NameKey take_key(std::string_view key);

  const std::string& text() const { return text_; }
  int max_length() const { return max_length_; }
  bool full() const { return int(text_.size()) >= max_length_; }

 private:
  std::string text_;
  int max_length_;
};

}  // namespace menu
