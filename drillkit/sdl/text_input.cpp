#include "text_input.h"

#include <optional>
#include <unordered_map>

#include "drillkit/screen_text.h"

namespace drillkit {
namespace {

// Decodes the code point at `at` and moves past it; nothing for a broken sequence.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  int follow = 0;
  char32_t code = 0;
  if (lead < 0x80) return lead;
  if ((lead & 0xE0) == 0xC0) {
    follow = 1;
    code = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    follow = 2;
    code = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    follow = 3;
    code = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < follow; ++i) {
    if (at >= text.size()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte & 0x3Fu);
    ++at;
  }
  return code;
}

// Unicode code point to code page 437 code, for the codes a key may give.
const std::unordered_map<char32_t, unsigned char>& cp437_codes() {
  static const auto codes = [] {
    std::unordered_map<char32_t, unsigned char> map;
    for (int code = 32; code < 256; ++code) {
      if (code == 127) continue;  // a picture character there, but Delete on a keyboard
      const std::string utf8 = cp437_to_utf8(static_cast<unsigned char>(code));
      std::size_t at = 0;
      if (const auto point = next_code_point(utf8, at)) {
        map.emplace(*point, static_cast<unsigned char>(code));
      }
    }
    return map;
  }();
  return codes;
}

}  // namespace

std::string cp437_from_utf8(std::string_view utf8) {
  std::string codes;
  std::size_t at = 0;
  while (at < utf8.size()) {
    const std::optional<char32_t> point = next_code_point(utf8, at);
    if (!point) continue;
    const auto found = cp437_codes().find(*point);
    if (found != cp437_codes().end()) codes += static_cast<char>(found->second);
  }
  return codes;
}

}  // namespace drillkit
