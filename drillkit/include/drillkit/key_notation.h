#pragma once
// The key notation of the command line: "7", "{esc}", "{enter}", "{ext:72}", "{code:2}", "{{".
// A key is the text the platform's key read gives: one character, or "\0" + scan code.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drillkit {

inline constexpr char key_esc = 27;
inline constexpr char key_enter = 13;
inline constexpr char key_backspace = 8;
inline constexpr char key_tab = 9;

inline bool is_esc(std::string_view key) {
  return key.size() == 1 && key[0] == key_esc;
}

// An extended key: code 0, then the scan code.
std::string extended_key(int scan_code);
inline constexpr int scan_left = 75, scan_right = 77, scan_up = 72, scan_down = 80,
                     scan_delete = 83, scan_home = 71, scan_end = 79, scan_f1 = 59;

// A key as the platform's key read gives it: one character with a code from 1 to 255, or
// code 0 then a scan code.
bool is_key(std::string_view key);

// The keys of a script, or nothing when it names an unknown key or is not valid UTF-8 (the
// message says which).
std::optional<std::vector<std::string>> parse_keys(std::string_view script, std::string* error);
// One key (is_key) in the notation: "{space}" for a blank, "{code:N}" for a code whose
// character would not read back as the same key.
std::string key_to_notation(std::string_view key);
// A sequence of keys in the notation, so that parse_keys gives them back.
std::string keys_to_notation(const std::vector<std::string>& keys);

}  // namespace drillkit
