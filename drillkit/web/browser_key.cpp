/*
 * Translates between the browser's names for key presses and the program's key strings, in both
 * directions, from the same two tables. A name is looked up among the one-character keys, then the
 * cursor keys, then F1 to F10, and only then taken as a printable character. The way back tests
 * the key's length first, since two-character keys carry a scan code in their second character. It
 * confirms a printable character by sending it through the forward translation again.
 */
#include "browser_key.h"

#include <algorithm>
#include <array>
#include <utility>

#include "drillkit/key_notation.h"
#include "drillkit/screen_text.h"
#include "drillkit/utf8_text.h"

namespace drillkit {
namespace {

constexpr std::array<std::pair<std::string_view, char>, 4> plain_keys{{
    {"Escape", key_esc},
    {"Enter", key_enter},
    {"Backspace", key_backspace},
    {"Tab", key_tab},
}};

constexpr int scan_page_up = 73, scan_page_down = 81;

constexpr std::array<std::pair<std::string_view, int>, 9> cursor_keys{{
    {"ArrowUp", scan_up},
    {"ArrowLeft", scan_left},
    {"ArrowRight", scan_right},
    {"ArrowDown", scan_down},
    {"Home", scan_home},
    {"End", scan_end},
    {"PageUp", scan_page_up},
    {"PageDown", scan_page_down},
    {"Delete", scan_delete},
}};

constexpr int function_key_count = 10;

// Gives the table's end when no entry has the name, so callers compare with end() before they use
// the result.
template <class Table>
auto find_name(const Table& table, std::string_view name) {
  return std::find_if(table.begin(), table.end(),
                      [name](const auto& entry) { return entry.first == name; });
}

// F1 to F10 by their number; 0 for every other name.
int function_key_number(std::string_view name) {
  // The letter F alone is too short to pass here, so it goes on to be typed as a character.
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F') return 0;
  int number = 0;
  for (char digit : name.substr(1)) {
    if (digit < '0' || digit > '9') return 0;
    number = number * 10 + (digit - '0');
  }
  // "F10" adds up as 1, then 1 * 10 + 0 = 10. "F11" is over the count, and "F01" is refused for
  // its leading zero.
  return number >= 1 && number <= function_key_count && name[1] != '0' ? number : 0;
}

// Whether the text is exactly one character in UTF-8 (the browser's names of other keys
// are words of several letters).
bool is_one_character(std::string_view text) {
  const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
  // The test for empty text must come first, because text[0] and begin() + 1 need at least one
  // byte. A two-byte letter passes as one lead byte and one continuation byte; "Shift" fails at
  // its second letter.
  return !text.empty() && !continuation(text[0]) &&
         std::all_of(text.begin() + 1, text.end(), continuation);
}

}  // namespace

std::string key_of_browser_key(std::string_view key_name) {
  if (const auto plain = find_name(plain_keys, key_name); plain != plain_keys.end())
    return std::string(1, plain->second);
  if (const auto cursor = find_name(cursor_keys, key_name); cursor != cursor_keys.end())
    return extended_key(cursor->second);
  if (const int number = function_key_number(key_name); number != 0)
    return extended_key(scan_f1 + number - 1);
  if (!is_one_character(key_name)) return {};
  return utf8_to_cp437(key_name, Unmapped::dropped);
}

std::string browser_key_name(std::string_view key) {
  if (!is_key(key)) return {};
  if (key.size() == 2) {
    // Through unsigned char, so that a code above 127 would not turn negative where char is
    // signed.
    const int scan = static_cast<unsigned char>(key[1]);
    for (const auto& [name, code] : cursor_keys)
      if (code == scan) return std::string(name);
    if (scan >= scan_f1 && scan < scan_f1 + function_key_count)
      return "F" + std::to_string(scan - scan_f1 + 1);
    return {};
  }
  for (const auto& [name, code] : plain_keys)
    if (code == key[0]) return std::string(name);
  // A character the browser names as itself, when it gives the same key back.
  const std::string character = cp437_to_utf8(key);
  // A character that comes back as another key, or as none, gets no name.
  return key_of_browser_key(character) == key ? character : std::string{};
}

}  // namespace drillkit
