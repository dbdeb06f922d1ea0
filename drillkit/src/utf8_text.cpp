#include "drillkit/utf8_text.h"

#include <algorithm>
#include <map>

#include "drillkit/screen_text.h"

namespace drillkit {

std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::string utf8_to_cp437(std::string_view text) {
  static const std::map<std::string, char, std::less<>> codes = [] {
    std::map<std::string, char, std::less<>> table;
    for (int code = 255; code >= 32; --code)
      table[cp437_to_utf8(static_cast<unsigned char>(code))] = static_cast<char>(code);
    return table;
  }();
  std::string result;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length =
        std::min(utf8_length(static_cast<unsigned char>(text[i])), text.size() - i);
    auto found = codes.find(text.substr(i, length));
    result += found != codes.end() ? found->second : '?';
    i += length;
  }
  return result;
}

}  // namespace drillkit
