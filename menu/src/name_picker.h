#pragma once
// Picking one's name from the class list: the up and down arrows move the choice (Home and
// End to the first and last name, Page Up and Page Down a screenful), typed letters find the
// first name that begins with them whatever their case, Backspace takes back a typed letter,
// and Enter takes the chosen name.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/accepted_keys.h"

namespace menu {

enum class PickKey {
  moved,      // the choice moved; the typed letters are forgotten
  found,      // a typed letter, or one taken back, chose the first name beginning with them
  not_found,  // no name begins with the letters and this one: it is refused
  picked,     // Enter
  ignored,
};

// What the list's wait takes: the arrows, Home, End, Page Up and Down, the letters of names,
// Backspace and Enter.
drillkit::AcceptedKeys pick_keys();

class NamePicker {
 public:
  // The names as the list shows them, in code page 437; at least one.
  NamePicker(std::vector<std::string> names, std::size_t page_size);

  PickKey take_key(std::string_view key);

  const std::vector<std::string>& names() const { return names_; }
  std::size_t chosen() const { return chosen_; }
  const std::string& typed() const { return typed_; }

 private:
  bool find(const std::string& typed);
  PickKey move_to(std::size_t index);

  std::vector<std::string> names_;
  std::vector<std::string> folded_names_;
  std::size_t page_size_;
  std::size_t chosen_ = 0;
  std::string typed_;
};

}  // namespace menu
