/*
 * Compiles a generated word table into the program and hands it out as a view without copying.
 */
#include "title_words.h"

namespace timesign {

namespace {
// Made by tools/timesign_title.
constexpr std::int16_t words[] = {
#include "title_words.inc"
};
static_assert(std::size(words) == title_word_count);
}  // namespace

std::span<const std::int16_t, title_word_count> title_words() {
  return std::span{words};
}

}  // namespace timesign
