#include "drillkit/utf8_text.h"

#include <cstdio>
#include <optional>
#include <unordered_map>

#include "cp437_nearest.h"
#include "drillkit/file_name_text.h"
#include "drillkit/screen_text.h"

namespace drillkit {

namespace {

// Decodes the code point at `at` and moves past it; nothing for a broken sequence. Overlong
// forms, surrogates and code points beyond U+10FFFF are broken too: they are how a byte such
// as "/" is smuggled past a check, and no UTF-8 writer makes them.
std::optional<char32_t> next_code_point(std::string_view text, std::size_t& at) {
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  std::size_t follow = utf8_length(lead) - 1;
  if (follow == 0) return std::nullopt;
  char32_t code = lead & (0x3Fu >> follow);
  for (std::size_t i = 0; i < follow; ++i) {
    if (at >= text.size()) return std::nullopt;
    const auto byte = static_cast<unsigned char>(text[at]);
    if ((byte & 0xC0) != 0x80) return std::nullopt;
    code = (code << 6) | (byte & 0x3Fu);
    ++at;
  }
  constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
  if (code < shortest[follow] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF)
    return std::nullopt;
  return code;
}

// C0 controls, Delete and the C1 controls: characters that move a terminal's cursor or
// change what it shows rather than being shown.
bool is_control(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

// Unicode code point to code page 437 code, for the printable codes: not the picture
// characters 1 to 31, nor 127, which is Delete on a keyboard.
const std::unordered_map<char32_t, char>& cp437_codes() {
  static const auto codes = [] {
    std::unordered_map<char32_t, char> map;
    for (int code = 32; code < 256; ++code) {
      if (code == 127) continue;
      const std::string utf8 = cp437_to_utf8(static_cast<unsigned char>(code));
      std::size_t at = 0;
      if (const auto point = next_code_point(utf8, at))
        map.emplace(*point, static_cast<char>(code));
    }
    return map;
  }();
  return codes;
}

}  // namespace

std::size_t utf8_length(unsigned char lead) {
  if (lead >= 0xF8) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

std::optional<std::size_t> invalid_utf8_at(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    if (!next_code_point(text, at)) return start;
  }
  return std::nullopt;
}

std::string utf8_to_cp437(std::string_view text, Unmapped unmapped) {
  std::string codes;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::optional<char32_t> point = next_code_point(text, at);
    const auto found = point ? cp437_codes().find(*point) : cp437_codes().end();
    if (found != cp437_codes().end()) {
      codes += found->second;
      continue;
    }
    if (const auto nearest = point ? nearest_cp437(*point) : std::nullopt) {
      codes += *nearest;
      continue;
    }
    if (unmapped == Unmapped::question_mark) codes += '?';
  }
  return codes;
}

std::string_view name_fault(std::string_view text) {
  if (invalid_utf8_at(text)) return "is not valid UTF-8";
  std::size_t at = 0;
  while (at < text.size())
    if (is_control(*next_code_point(text, at))) return "has a control character";
  return "";
}

std::string file_name_text(const std::filesystem::path& file) {
  const std::string& name = file.native();
  if (!invalid_utf8_at(name)) {
    bool plain = true;
    std::size_t at = 0;
    while (plain && at < name.size()) plain = !is_control(*next_code_point(name, at));
    if (plain) return name;
  }
  std::string quoted = "\"";
  auto escaped_bytes = [&quoted](std::string_view bytes) {
    for (const char byte : bytes) {
      char text[8];
      std::snprintf(text, sizeof text, "\\x%02x", static_cast<unsigned char>(byte));
      quoted += text;
    }
  };
  std::size_t at = 0;
  while (at < name.size()) {
    const std::size_t start = at;
    const std::optional<char32_t> code = next_code_point(name, at);
    const std::string_view bytes = std::string_view(name).substr(start, at - start);
    if (code && *code >= 7 && *code <= 13) {
      quoted += '\\';
      quoted += "abtnvfr"[*code - 7];
    } else if (!code || is_control(*code)) {
      escaped_bytes(bytes);
    } else if (*code == '"' || *code == '\\') {
      quoted += '\\';
      quoted += static_cast<char>(*code);
    } else {
      quoted += bytes;
    }
  }
  return quoted + '"';
}

}  // namespace drillkit
