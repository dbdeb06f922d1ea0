/*
 * Reads the class list for the launcher and turns "no list" and "nobody on it" into the same empty
 * result, reporting every fault on stderr on the way.
 */
#include "offered_list.h"

#include <iostream>

namespace menu {

std::optional<drillkit::ClassList> read_offered_list(const std::filesystem::path& class_folder,
                                                     std::string_view program_name) {
  const std::filesystem::path file = drillkit::class_list_in(class_folder);
  std::string error;
  auto reading = drillkit::read_class_list(file, error);
  if (!error.empty()) std::cerr << program_name << ": " << error << '\n';
  if (!reading) return std::nullopt;
  for (const std::string& fault : reading->faults)
    std::cerr << program_name << ": " << file.string() << ": " << fault << " (left out)\n";
  // Tested after the faults are printed, so they are reported even when no student remains.
  if (reading->list.students.empty()) return std::nullopt;
  return std::move(reading->list);
}

}  // namespace menu
