#pragma once
// The title picture's words as the built-in list carries them, drawn by tools/title_art. The
// tutor's profile gives their count and where load_images puts them in the picture.

#include <cstdint>
#include <span>

namespace timesign {

std::span<const std::int16_t> title_words();

}  // namespace timesign
