#pragma once
// The title generator's output: the drill's built-in words.

#include <string>

#include "drillkit/stored_picture.h"

namespace timesign_title {

// How many values the drill's list holds: words 1 to 1050 of the picture (the width word is
// not part of it), zeros after the picture's last word.
inline constexpr int list_values = 1050;

// The list as C++ initialiser text, 12 values a line.
std::string title_words_inc(const drillkit::StoredPicture& picture);

}  // namespace timesign_title
