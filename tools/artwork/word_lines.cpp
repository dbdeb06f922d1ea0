/*
 * Formats words as comma-separated text, choosing what follows each word from its position.
 */
#include "word_lines.h"

namespace artwork {

namespace {

constexpr std::size_t words_per_line = 12;

}  // namespace

std::string word_lines(std::span<const std::int16_t> words, WordLayout layout) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const bool last = i + 1 == words.size();
    if (i % words_per_line == 0) text += layout.indent;
    text += std::to_string(words[i]);
    if (!last || layout.comma_after_last) text += ',';
    // Fourteen words break after the 12th and 14th; exactly twelve still get one newline.
    text += (last || (i + 1) % words_per_line == 0) ? "\n" : " ";
  }
  return text;
}

}  // namespace artwork
