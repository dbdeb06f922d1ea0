#pragma once
// numline's title picture as the built-in list gives it: the height, then the pixel words.

#include <cstdint>
#include <span>

namespace numline {

inline constexpr int title_list_size = 440;

std::span<const std::int16_t> title_words();

}  // namespace numline
