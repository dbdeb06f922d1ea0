#pragma once
// What the generator writes: the word lists as C++ source, and enlarged PNGs to look at.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/screen.h"
#include "drillkit/stored_picture.h"

namespace launcher_pictures {

struct NamedPicture {
  std::string_view name;  // the list is called launcher_<name>_words
  drillkit::StoredPicture words;
};

// The lists as constexpr arrays of std::int16_t, twelve words a line.
std::string word_lists_source(const std::vector<NamedPicture>& pictures);

// A PNG of the picture in the default palette, each pixel a `scale` x `scale` square.
bool write_picture_png(const drillkit::StoredPicture& picture, int scale,
                       const std::filesystem::path& file);
// The same for a whole screen.
bool write_screen_png(const drillkit::Screen& screen, int scale, const std::filesystem::path& file);

}  // namespace launcher_pictures
