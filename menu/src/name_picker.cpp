/*
 * Keeps the choice in a list of names and the letters typed to search it, without drawing
 * anything. take_key sends moving keys to move_to, which forgets the letters, and letters to find,
 * which looks for the first name beginning with all of them. Letters are stored only once a name
 * matches, so the typed text is always the beginning of some name.
 */
#include "name_picker.h"

#include <algorithm>

#include "drillkit/key_notation.h"
#include "drillkit/letters.h"

namespace menu {
namespace {

constexpr int scan_page_up = 73, scan_page_down = 81;

bool is_key(std::string_view key, int scan_code) {
  return key == drillkit::extended_key(scan_code);
}

}  // namespace

drillkit::AcceptedKeys pick_keys() {
  drillkit::AcceptedKeys keys;
  for (const int scan_code : {drillkit::scan_up, drillkit::scan_down, drillkit::scan_home,
                              drillkit::scan_end, scan_page_up, scan_page_down})
    keys.add(drillkit::extended_key(scan_code));
  keys.add_characters(drillkit::is_name_character);
  keys.add(std::string(1, drillkit::key_backspace)).add(std::string(1, drillkit::key_enter));
  return keys;
}

NamePicker::NamePicker(std::vector<std::string> names, std::size_t page_size)
    : names_(std::move(names)), page_size_(std::max<std::size_t>(page_size, 1)) {
  // Folded once here, in the same order as names_, so an index found in one list is good for the
  // other.
  for (const std::string& name : names_) folded_names_.push_back(drillkit::cp437_folded(name));
}

// On failure the choice stays where it was.
bool NamePicker::find(const std::string& typed) {
  const std::string folded = drillkit::cp437_folded(typed);
  const auto found =
      std::find_if(folded_names_.begin(), folded_names_.end(),
                   [&](const std::string& name) { return name.starts_with(folded); });
  if (found == folded_names_.end()) return false;
  chosen_ = static_cast<std::size_t>(found - folded_names_.begin());
  return true;
}

PickKey NamePicker::move_to(std::size_t index) {
  typed_.clear();
  chosen_ = index;
  return PickKey::moved;
}

PickKey NamePicker::take_key(std::string_view key) {
  // Relies on the list having a name: with none, this unsigned subtraction would wrap round.
  const std::size_t last = names_.size() - 1;
  if (key == std::string_view(&drillkit::key_enter, 1)) return PickKey::picked;
  if (is_key(key, drillkit::scan_up)) return move_to(chosen_ > 0 ? chosen_ - 1 : 0);
  if (is_key(key, drillkit::scan_down)) return move_to(std::min(chosen_ + 1, last));
  if (is_key(key, drillkit::scan_home)) return move_to(0);
  if (is_key(key, drillkit::scan_end)) return move_to(last);
  // Compared before subtracting, as the index is unsigned: from 4 with a page of 10 the choice
  // goes to 0.
  if (is_key(key, scan_page_up)) return move_to(chosen_ > page_size_ ? chosen_ - page_size_ : 0);
  if (is_key(key, scan_page_down)) return move_to(std::min(chosen_ + page_size_, last));
  if (key == std::string_view(&drillkit::key_backspace, 1)) {
    if (typed_.empty()) return PickKey::ignored;
    typed_.pop_back();
    // The shorter text always finds a name, for the longer one did. With no letters left the
    // choice stays put.
    if (!typed_.empty()) find(typed_);
    return PickKey::found;
  }
  if (key.size() != 1 || !drillkit::is_name_character(static_cast<unsigned char>(key[0])))
    return PickKey::ignored;
  const std::string longer = typed_ + key[0];
  if (!find(longer)) return PickKey::not_found;
  typed_ = longer;
  return PickKey::found;
}

}  // namespace menu
