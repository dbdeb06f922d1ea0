#pragma once
// What the generator writes: the word lists as C++ source.

#include <string>
#include <string_view>
#include <vector>

#include "drillkit/stored_picture.h"

namespace launcher_pictures {

struct NamedPicture {
  std::string_view name;  // the list is called launcher_<name>_words
  drillkit::StoredPicture words;
};

// The lists as constexpr arrays of std::int16_t, twelve words a line.
std::string word_lists_source(const std::vector<NamedPicture>& pictures);

}  // namespace launcher_pictures
