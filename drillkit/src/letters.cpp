/*
 * Tells letters from other characters and folds case, for code page 437 text and for UTF-8. The
 * code page answers come from a table of 256 codes, built once on first use from the Unicode
 * character of each code, while UTF-8 text is decoded and tested on the spot. Both rest on the
 * C.UTF-8 locale; where it is missing, just the ASCII letters count and fold.
 */
#include "drillkit/letters.h"

#include <array>
#include <cwchar>
#include <locale>
#include <optional>
#include <stdexcept>

#include "cp437_unicode.h"

namespace drillkit {
namespace {

bool is_ascii_letter(char32_t c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The Unicode locale, or nothing where the C library has none.
const std::optional<std::locale>& unicode_locale() {
  // std::locale throws runtime_error for a name the C library does not know. The static keeps that
  // outcome too, so the lookup runs once.
  static const std::optional<std::locale> locale = []() -> std::optional<std::locale> {
    try {
      return std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
      return std::nullopt;
    }
  }();
  return locale;
}

bool is_letter(char32_t c) {
  if (is_ascii_letter(c)) return true;
  const auto& locale = unicode_locale();
  // wchar_t has 16 bits on some platforms, where the cast would turn a larger character into a
  // different one.
  return locale && c <= WCHAR_MAX && std::isalpha(static_cast<wchar_t>(c), *locale);
}

char32_t lower_case(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c - 'A' + 'a';
  const auto& locale = unicode_locale();
  if (!locale || c > WCHAR_MAX) return c;
  return static_cast<char32_t>(std::tolower(static_cast<wchar_t>(c), *locale));
}

struct Cp437Letters {
  std::array<bool, 256> letter{};
  std::array<unsigned char, 256> lower{};
};

const Cp437Letters& cp437_letters() {
  static const Cp437Letters table = [] {
    Cp437Letters letters;
    std::array<int, 0x10000> code_of{};
    code_of.fill(-1);
    // Counting down lets the lowest code win where two codes show the same character.
    for (int code = 255; code >= 1; --code) {
      const char32_t shown = cp437_unicode(static_cast<unsigned char>(code));
      if (shown < code_of.size()) code_of[shown] = code;
    }
    for (int code = 0; code < 256; ++code) {
      const auto byte = static_cast<unsigned char>(code);
      const char32_t shown = cp437_unicode(byte);
      // Codes 1 to 31 and 127 are picture characters on the screen, never letters.
      letters.letter[byte] = code >= 32 && code != 127 && is_letter(shown);
      const char32_t lower = lower_case(shown);
      letters.lower[byte] = byte;
      // A letter folds when the code page has its small form: É (144) becomes é (130), but Γ (226)
      // keeps its own code because there is no γ.
      if (letters.letter[byte] && lower < code_of.size() && code_of[lower] >= 0)
        letters.lower[byte] = static_cast<unsigned char>(code_of[lower]);
    }
    return letters;
  }();
  return table;
}

// Decodes UTF-8 into wide characters with the locale; nothing for a text that is not UTF-8.
std::optional<std::wstring> wide_text(std::string_view utf8, const std::locale& locale) {
  const auto& decode = std::use_facet<std::codecvt<wchar_t, char, std::mbstate_t>>(locale);
  // One wide character per byte is room enough, as a UTF-8 character takes at least one byte.
  std::wstring wide(utf8.size(), L'\0');
  std::mbstate_t state{};
  const char* read_to = nullptr;
  wchar_t* written_to = nullptr;
  const auto result = decode.in(state, utf8.data(), utf8.data() + utf8.size(), read_to, wide.data(),
                                wide.data() + wide.size(), written_to);
  // A sequence cut off at the end gives partial, which counts as not UTF-8 too.
  if (result != std::codecvt_base::ok && result != std::codecvt_base::noconv) return std::nullopt;
  wide.resize(static_cast<std::size_t>(written_to - wide.data()));
  return wide;
}

}  // namespace

bool is_cp437_letter(unsigned char code) {
  return cp437_letters().letter[code];
}

bool is_name_character(unsigned char code) {
  return is_cp437_letter(code) || code == ' ' || code == '\'' || code == '-';
}

// Works code by code, so the result has the length of the text.
std::string cp437_folded(std::string_view text) {
  std::string folded(text);
  for (char& c : folded)
    c = static_cast<char>(cp437_letters().lower[static_cast<unsigned char>(c)]);
  return folded;
}

bool has_letter(std::string_view utf8) {
  // An ASCII letter settles the answer without the locale, even in a text that is not valid UTF-8.
  for (char c : utf8)
    if (is_ascii_letter(static_cast<unsigned char>(c))) return true;
  const auto& locale = unicode_locale();
  if (!locale) return false;
  const auto wide = wide_text(utf8, *locale);
  if (!wide) return false;
  for (wchar_t c : *wide)
    if (c > 0x7F && std::isalpha(c, *locale)) return true;
  return false;
}

}  // namespace drillkit
