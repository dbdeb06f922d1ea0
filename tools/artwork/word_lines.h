#pragma once
// Stored-picture words as C++ initialiser text, the form of the generated .inc files.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace artwork {

struct WordLayout {
  std::string_view indent = "";  // at the start of every line
  bool comma_after_last = true;
};

// Twelve words a line, each but the last line's last followed by ", ", every line ended by
// '\n'; the last word with a comma or without, as the layout asks.
std::string word_lines(std::span<const std::int16_t> words, WordLayout layout = {});

}  // namespace artwork
