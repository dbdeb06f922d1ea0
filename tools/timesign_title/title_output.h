#pragma once
// The two outputs of the title generator: the drill's built-in words and a PNG to look at.

#include <filesystem>
#include <string>

#include "drillkit/screen.h"
#include "drillkit/stored_picture.h"

namespace timesign_title {

// How many values the drill's list holds: words 1 to 1050 of the picture (the width word is
// not part of it), zeros after the picture's last word.
inline constexpr int list_values = 1050;

// The list as C++ initialiser text, 12 values a line.
std::string title_words_inc(const drillkit::StoredPicture& picture);
// The top-left width x height pixels of the screen, each drawn as a scale x scale square.
bool write_title_png(const drillkit::Screen& screen, int width, int height, int scale,
                     const std::filesystem::path& file);

}  // namespace timesign_title
