/*
 * Converts UTF-8 to code page 437 by looking up each character's bytes in a reverse table, built
 * once on the first call.
 */
#include "text_encoding.h"

#include <map>

#include "drillkit/screen_text.h"

namespace drillkit {

std::string utf8_to_cp437(std::string_view text) {
  static const std::map<std::string, char, std::less<>> codes = [] {
    std::map<std::string, char, std::less<>> table;
    // Counting down lets the lowest code win if two codes give the same text.
    for (int code = 255; code >= 32; --code)
      table[cp437_to_utf8(static_cast<unsigned char>(code))] = static_cast<char>(code);
    return table;
  }();
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80    ? 1
                         : lead >= 0xF0 ? 4
                         : lead >= 0xE0 ? 3
                         : lead >= 0xC0 ? 2
                                        : 1;
    // A sequence cut off at the end is shortened to the bytes left, so i never passes the end.
    length = std::min(length, text.size() - i);
    auto found = codes.find(text.substr(i, length));
    result += found != codes.end() ? found->second : '?';
    i += length;
  }
  return result;
}

}  // namespace drillkit
