#include "drillkit/key_notation.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <charconv>

#include "drillkit/screen_text.h"
#include "drillkit/utf8_text.h"

namespace drillkit {

namespace {

struct NamedKey {
  std::string_view name;
  std::string key;
};

// Printing takes the first name of a key, so Backspace prints as {bs}; {bksp} is a second
// name for it, the one the events of a wait use.
const std::array<NamedKey, 13>& plain_names() {
  static const std::array<NamedKey, 13> names{{
      {"esc", std::string(1, key_esc)},
      {"enter", std::string(1, key_enter)},
      {"bs", std::string(1, key_backspace)},
      {"bksp", std::string(1, key_backspace)},
      {"tab", std::string(1, key_tab)},
      {"space", " "},
      {"left", extended_key(scan_left)},
      {"right", extended_key(scan_right)},
      {"up", extended_key(scan_up)},
      {"down", extended_key(scan_down)},
      {"del", extended_key(scan_delete)},
      {"home", extended_key(scan_home)},
      {"end", extended_key(scan_end)},
  }};
  return names;
}

std::optional<int> whole_number(std::string_view digits) {
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

std::optional<std::string> named_key(std::string_view name) {
  for (const auto& named : plain_names())
    if (named.name == name) return named.key;
  if (name.size() >= 2 && name[0] == 'f') {
    if (auto n = whole_number(name.substr(1)); n && *n >= 1 && *n <= 10)
      return extended_key(scan_f1 + *n - 1);
  }
  if (name.starts_with("ext:")) {
    if (auto n = whole_number(name.substr(4)); n && *n >= 0 && *n <= 255) return extended_key(*n);
  }
  if (name.starts_with("code:")) {
    if (auto n = whole_number(name.substr(5)); n && *n >= 1 && *n <= 255)
      return std::string(1, static_cast<char>(*n));
  }
  return std::nullopt;
}

// The codes that one character of a script (valid UTF-8) stands for: an ASCII character is its
// own code, a character beyond ASCII its code page 437 code, else the codes of its nearest
// letters ("?" when the code page has none).
std::string character_key(std::string_view character) {
  return character.size() == 1 ? std::string(character) : utf8_to_cp437(character);
}

}  // namespace

std::string extended_key(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

std::optional<std::vector<std::string>> parse_keys(std::string_view script, std::string* error) {
  auto fail = [error](std::string message) -> std::optional<std::vector<std::string>> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // A broken sequence would otherwise swallow the characters after it into one key.
  if (auto at = invalid_utf8_at(script))
    return fail("the keys are not valid UTF-8 (at byte " + std::to_string(*at + 1) + ")");
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] == '\0') return fail("the keys hold a NUL character, which is no key");
    if (script[i] != '{') {
      const std::size_t length = utf8_length(static_cast<unsigned char>(script[i]));
      // A letter the code page lacks stands for the keys of its nearest letters, as typing it
      // gives them: none for a combining mark, two for a ligature.
      for (const char code : character_key(script.substr(i, length))) keys.emplace_back(1, code);
      i += length - 1;
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      keys.emplace_back("{");
      ++i;
      continue;
    }
    std::size_t close = script.find('}', i);
    if (close == std::string_view::npos)
      return fail("unclosed key name in the keys: " + std::string(script.substr(i)));
    std::string_view name = script.substr(i + 1, close - i - 1);
    auto key = named_key(name);
    if (!key) return fail("unknown key name {" + std::string(name) + "}");
    keys.push_back(*key);
    i = close;
  }
  return keys;
}

std::string key_to_notation(std::string_view key) {
  assert(is_key(key));
  if (key.size() == 2) return "{ext:" + std::to_string(static_cast<unsigned char>(key[1])) + "}";
  for (const auto& named : plain_names())
    if (named.key == key) return "{" + std::string(named.name) + "}";
  if (key == "{") return "{{";
  // A code prints as the character it shows only when that character reads back as the same
  // key; the control codes, Delete and the like show a picture that reads back as "?".
  const std::string character = cp437_to_utf8(key);
  if (character_key(character) == key) return character;
  return "{code:" + std::to_string(static_cast<unsigned char>(key[0])) + "}";
}

std::string keys_to_notation(const std::vector<std::string>& keys) {
  std::string script;
  for (const auto& key : keys) script += key_to_notation(key);
  return script;
}

bool is_key(std::string_view key) {
  return (key.size() == 1 && key[0] != '\0') || (key.size() == 2 && key[0] == '\0');
}

}  // namespace drillkit
