#pragma once
// The pixel words of the title picture: the rows below its four blank top rows, as
// tools/worth_title draws them.

#include <cstdint>
#include <span>

namespace worth {

inline constexpr std::size_t title_word_count = 552;

std::span<const std::int16_t, title_word_count> title_words();

}  // namespace worth
