#include "name_entry.h"

#include "name_field.h"

namespace menu {
namespace {

void show_field(drillkit::Screen& screen, int row, int column, const NameField& field,
                bool with_cursor) {
  std::string cells = field.text();
  if (with_cursor && !field.full()) cells += '_';
  // One cell more than the longest name, so that the cursor behind a full name is wiped too.
  cells.resize(static_cast<std::size_t>(field.max_length() + 1), ' ');
  screen.locate(row, column);
  screen.print(cells);
}

}  // namespace

std::string enter_name(drillkit::Machine& machine, int row, int column, int max_length) {
  NameField field(max_length);
  show_field(machine.screen(), row, column, field, true);
  while (field.take_key(machine.wait_key()) != NameKey::accepted) {
    show_field(machine.screen(), row, column, field, true);
  }
  show_field(machine.screen(), row, column, field, false);
  return field.text();
}

}  // namespace menu
