#pragma once
// The pixel words of balance's title picture, made by tools/balance_title.

#include <cstdint>
#include <span>

namespace balance {

inline constexpr std::size_t title_word_count = 547;

std::span<const std::int16_t> title_words();

}  // namespace balance
