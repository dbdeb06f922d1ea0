#pragma once
// The class list that the launcher offers, from the class folder.

#include <filesystem>
#include <optional>
#include <string_view>

#include "drillkit/class_list.h"

namespace menu {

// The list in the class folder, with the students that can be picked; nothing when there is
// no list or no one on it, and the student types their name. Whatever is wrong with the list
// is said on stderr, a line each, after the program's name, so that the teacher hears of a
// student left out.
std::optional<drillkit::ClassList> read_offered_list(const std::filesystem::path& class_folder,
                                                     std::string_view program_name);

}  // namespace menu
