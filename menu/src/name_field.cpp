#include "name_field.h"

#include <array>
#include <cwchar>
#include <locale>
#include <stdexcept>

#include "drillkit/key_notation.h"
#include "drillkit/screen_text.h"

namespace menu {
namespace {

// Whether the code page 437 character is a letter. The Unicode character it shows is
// classified by the C library's Unicode locale, so that every letter of the glyph set counts
// as the student expects; should that locale be missing, the ASCII letters still do.
bool is_letter(unsigned char code) {
  static const std::array<bool, 256> letters = [] {
    std::array<bool, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c) table[static_cast<std::size_t>(c)] = true;
    for (int c = 'a'; c <= 'z'; ++c) table[static_cast<std::size_t>(c)] = true;
    try {
      const std::locale unicode("C.UTF-8");
      const auto& decode = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(unicode);
      for (int c = 1; c < 256; ++c) {
        const std::string utf8 = drillkit::cp437_to_utf8(static_cast<unsigned char>(c));
        std::mbstate_t state{};
        const char* read_to = nullptr;
        wchar_t wide = 0;
        wchar_t* written_to = nullptr;
        const auto result = decode.in(state, utf8.data(), utf8.data() + utf8.size(), read_to, &wide,
                                      &wide + 1, written_to);
        if (result == std::codecvt_base::ok && written_to == &wide + 1)
          table[static_cast<std::size_t>(c)] = std::isalpha(wide, unicode);
      }
    } catch (const std::runtime_error&) {
    }
    return table;
  }();
  return letters[code];
}

bool is_name_character(char c) {
  return is_letter(static_cast<unsigned char>(c)) || c == ' ' || c == '\'' || c == '-';
}

bool is_delete_key(std::string_view key) {
  return key == std::string_view(&drillkit::key_backspace, 1) ||
         key == drillkit::extended_key(drillkit::scan_left) ||
         key == drillkit::extended_key(drillkit::scan_delete);
}

bool is_back_key(std::string_view key) {
  return drillkit::is_esc(key) || key == drillkit::extended_key(drillkit::scan_up);
}

}  // namespace

drillkit::AcceptedKeys name_keys(GoingBack going_back) {
  drillkit::AcceptedKeys keys;
  keys.add_characters(
      [](unsigned char code) { return is_name_character(static_cast<char>(code)); });
  keys.add(std::string(1, drillkit::key_backspace)).add(std::string(1, drillkit::key_enter));
  if (going_back == GoingBack::offered) keys.add(std::string(1, drillkit::key_esc));
  return keys;
}

NameKey NameField::take_key(std::string_view key) {
  if (key == std::string_view(&drillkit::key_enter, 1)) {
    const std::size_t end = text_.find_last_not_of(' ');
    if (end == std::string::npos) return NameKey::empty_enter;
    text_.erase(end + 1);
    return NameKey::accepted;
  }
  if (is_back_key(key)) return NameKey::back;
  if (is_delete_key(key)) {
    if (text_.empty()) return NameKey::ignored;
    text_.pop_back();
    return NameKey::deleted;
  }
  if (key.size() != 1 || !is_name_character(key[0]) || full()) return NameKey::ignored;
  // A name starts with a letter or a sign, never with a blank.
  if (key[0] == ' ' && text_.empty()) return NameKey::ignored;
  text_ += key[0];
  return NameKey::typed;
}

}  // namespace menu
