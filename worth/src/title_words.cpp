/*
 * Holds the title words as a compile-time array and hands out a fixed-size view of it without
 * copying.
 */
#include "title_words.h"

#include <iterator>

namespace worth {

namespace {

constexpr std::int16_t words[] = {
#include "title_words.inc"
};
static_assert(std::size(words) == title_word_count, "title_words.inc holds the wrong count");

}  // namespace

std::span<const std::int16_t, title_word_count> title_words() {
  return words;
}

}  // namespace worth
