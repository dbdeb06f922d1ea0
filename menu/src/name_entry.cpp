/*
 * Runs the loop of typing one name: draw the field, wait for one of the accepted keys, let
 * NameField judge it, then beep, give advice or return by its verdict. The field alone holds the
 * text; the loop itself remembers only whether its advice is on the screen.
 */
#include "name_entry.h"

#include "name_field.h"

namespace menu {
namespace {

constexpr std::string_view empty_name_advice = "Please type your name first.";
constexpr std::string_view no_letter_advice = "A name needs at least one letter.";

void show_field(drillkit::Screen& screen, const NamePlace& place, const NameField& field,
                bool with_cursor) {
  std::string cells = field.text();
  // A full field has no cell for a next letter, so it shows no underscore.
  if (with_cursor && !field.full()) cells += '_';
  // One cell more than the longest name, so that the cursor behind a full name is wiped too.
  cells.resize(static_cast<std::size_t>(field.max_length() + 1), ' ');
  screen.print_at(place.row, place.column, cells);
}

}  // namespace

EnteredName enter_name(drillkit::Machine& machine, const NamePlace& place, std::string text,
                       const Advice& advise) {
  NameField field(place.max_length, std::move(text));
  const drillkit::AcceptedKeys accepts = name_keys(place.going_back);
  bool advised = false;
  for (;;) {
    show_field(machine.screen(), place, field, true);
    const NameKey result = field.take_key(machine.wait_key(accepts));
    if (result == NameKey::accepted || result == NameKey::back) {
      show_field(machine.screen(), place, field, false);
      if (result == NameKey::accepted) machine.say(field.text());
      // Only advice given here is taken away, so a name entered without trouble causes no call to
      // `advise`.
      if (advised) advise("");
      return {field.text(), result == NameKey::back};
    }
    if (result == NameKey::full) machine.beep();
    if (result == NameKey::empty_enter || result == NameKey::no_letter_enter) {
      advise(result == NameKey::empty_enter ? empty_name_advice : no_letter_advice);
      // Refused and ignored keys leave the advice standing; only a change to the text takes it
      // away.
      advised = true;
    } else if (advised && (result == NameKey::typed || result == NameKey::deleted)) {
      advise("");
      advised = false;
    }
  }
}

}  // namespace menu
