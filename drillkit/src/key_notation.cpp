#include "drillkit/key_notation.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "drillkit/screen_text.h"
#include "drillkit/utf8_text.h"

namespace drillkit {

namespace {

struct NamedKey {
  std::string_view name;
  std::string key;
};

const std::array<NamedKey, 12>& plain_names() {
  static const std::array<NamedKey, 12> names{{
      {"esc", std::string(1, key_esc)},
      {"enter", std::string(1, key_enter)},
      {"bs", std::string(1, key_backspace)},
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

std::optional<std::string> named_key(std::string_view name) {
  for (const auto& named : plain_names())
    if (named.name == name) return named.key;
  auto number = [](std::string_view digits) -> std::optional<int> {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
  };
  if (name.size() >= 2 && name[0] == 'f') {
    if (auto n = number(name.substr(1)); n && *n >= 1 && *n <= 10)
      return extended_key(scan_f1 + *n - 1);
  }
  if (name.starts_with("ext:")) {
    if (auto n = number(name.substr(4)); n && *n >= 0 && *n <= 255) return extended_key(*n);
  }
  return std::nullopt;
}

}  // namespace

std::string extended_key(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

std::optional<std::vector<std::string>> parse_keys(std::string_view script, std::string* error) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (script[i] != '{') {
      // A character beyond ASCII is one key: its code page 437 code.
      std::size_t length =
          std::min(utf8_length(static_cast<unsigned char>(script[i])), script.size() - i);
      keys.push_back(length == 1 ? std::string(1, script[i])
                                 : utf8_to_cp437(script.substr(i, length)));
      i += length - 1;
      continue;
    }
    if (i + 1 < script.size() && script[i + 1] == '{') {
      keys.emplace_back("{");
      ++i;
      continue;
    }
    std::size_t close = script.find('}', i);
    if (close == std::string_view::npos) {
      if (error) *error = "unclosed key name in the keys: " + std::string(script.substr(i));
      return std::nullopt;
    }
    std::string_view name = script.substr(i + 1, close - i - 1);
    auto key = named_key(name);
    if (!key) {
      if (error) *error = "unknown key name {" + std::string(name) + "}";
      return std::nullopt;
    }
    keys.push_back(*key);
    i = close;
  }
  return keys;
}

std::string key_to_notation(std::string_view key) {
  if (key.size() == 2 && key[0] == '\0')
    return "{ext:" + std::to_string(static_cast<unsigned char>(key[1])) + "}";
  if (key.size() != 1) return std::string(key);
  for (const auto& named : plain_names())
    if (named.key == key && named.key.size() == 1) return "{" + std::string(named.name) + "}";
  if (key == "{") return "{{";
  return cp437_to_utf8(key);
}

std::string keys_to_notation(const std::vector<std::string>& keys) {
  std::string script;
  for (const auto& key : keys) script += key_to_notation(key);
  return script;
}

}  // namespace drillkit
