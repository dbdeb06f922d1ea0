#include "title_words.h"

#include <array>

namespace numline {

namespace {

// Made by tools/numline_title, which draws the title and writes this list.
constexpr std::array<std::int16_t, title_list_size> words{
#include "title_words.inc"
};

}  // namespace

std::span<const std::int16_t> title_words() {
  return words;
}

}  // namespace numline
