#pragma once
// The title picture's words 1 to 1050: its height, then its packed rows, then zeros.

#include <cstdint>
#include <span>

namespace timesign {

inline constexpr std::size_t title_word_count = 1050;
std::span<const std::int16_t, title_word_count> title_words();

}  // namespace timesign
