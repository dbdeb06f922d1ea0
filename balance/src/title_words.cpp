#include "title_words.h"

#include <array>

namespace balance {

namespace {
constexpr std::array<std::int16_t, title_word_count> words{
#include "title_words.inc"
};
}  // namespace

std::span<const std::int16_t> title_words() {
  return words;
}

}  // namespace balance
