/*
 * Compiles the title picture's words into the program; the span stays valid throughout the run.
 */
#include "title_words.h"

namespace balance {

namespace {

constexpr std::int16_t words[] = {
#include "title_words.inc"
};

}  // namespace

std::span<const std::int16_t> title_words() {
  return words;
}

}  // namespace balance
