#include "drillkit/utf8_text.h"

#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "drillkit/file_name_text.h"

namespace drillkit {
namespace {

TEST(Utf8Text, TypedTextGivesTheCodePage437CodesAndDropsTheRest) {
  struct Case {
    std::string typed;
    std::string codes;
  };
  for (const Case& c : std::vector<Case>{
           {"Ann 7-+", "Ann 7-+"},
           {"\xC3\xA9", "\x82"},              // é
           {"\xC2\xA3\xC3\xBC", "\x9C\x81"},  // £ ü
           {"\xC3\xB1\xC2\xBD", "\xA4\xAB"},  // ñ ½
           {"\xE2\x82\xAC", ""},              // € is not in the code page
           {"\xE2\x8C\x82", ""},              // ⌂ would be code 127, Delete on a keyboard
           {"\t\x01", ""},                    // control codes come as key presses or not at all
           {"\xC3", ""},                      // a sequence cut short
           {"\xC3?\xFF!", "?!"},              // broken bytes are dropped, the rest kept
           {"\xC0\xAF\xED\xA0\x80", ""},      // an overlong "/" and a surrogate are broken too
       }) {
    EXPECT_EQ(utf8_to_cp437(c.typed, Unmapped::dropped), c.codes) << "typed " << c.typed;
  }
}

// A letter that code page 437 lacks is stored as its nearest letter that it has, the same
// whether typed or given on the command line or in a class list.
TEST(Utf8Text, LettersTheCodePageLacksBecomeTheirNearestLetters) {
  struct Case {
    std::string typed;
    std::string codes;
  };
  for (const Case& c : std::vector<Case>{
           {"Petrović", "Petrovic"},
           {"Łucja", "Lucja"},
           {"Dvořák", "Dvor\xA0k"},        // á is in the code page, ř is not
           {"Søren Ærø", "Soren \x92ro"},  // Æ is, ø is not
           {"Nguyễn", "Nguyen"},
           {"Ёлка", "Elka"},              // Cyrillic through its Latin form
           {"ά", "\xA0"},                 // Greek ά as the á the code page has
           {"O’Neil", "O'Neil"},          // a phone's apostrophe
           {"Jean‐Luc", "Jean-Luc"},      // and its hyphen
           {"Zoe\xCC\x88", "Zoe"},        // an accent sent apart from its letter
           {"Γαία", "\xE2\xE0\xA1\xE0"},  // Γ and α are in the code page, ί is í
           {"Үлгі", "Ulg\xA1"},           // Kazakh's straight U by the letter of its name
       }) {
    EXPECT_EQ(utf8_to_cp437(c.typed, Unmapped::dropped), c.codes) << "typed " << c.typed;
    EXPECT_EQ(utf8_to_cp437(c.typed), c.codes) << "given " << c.typed;
  }
}

// Nothing typed disappears: every letter of the Latin alphabets of Europe and Vietnam, of
// Greek and of Cyrillic (as the C library's Unicode locale tells letters) gives at least one
// code, and never "?".
TEST(Utf8Text, NoLetterOfTheLatinGreekAndCyrillicBlocksIsLost) {
  std::locale unicode;
  try {
    unicode = std::locale("C.UTF-8");
  } catch (const std::runtime_error&) {
    GTEST_SKIP() << "the C library has no C.UTF-8 locale";
  }
  const std::pair<char32_t, char32_t> blocks[] = {
      {0x00C0, 0x017F}, {0x0386, 0x03CE}, {0x0400, 0x045F}, {0x1E00, 0x1E9B}, {0x1EA0, 0x1EF9}};
  int letters = 0;
  for (const auto& [first, last] : blocks)
    for (char32_t c = first; c <= last; ++c) {
      if (!std::isalpha(static_cast<wchar_t>(c), unicode)) continue;
      ++letters;
      std::string utf8;
      if (c < 0x800) {
        utf8 = {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
      } else {
        utf8 = {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
      }
      const std::string codes = utf8_to_cp437(utf8);
      EXPECT_FALSE(codes.empty() || codes.find('?') != std::string::npos)
          << "U+" << std::hex << static_cast<unsigned>(c) << " gives \"" << codes << "\"";
    }
  EXPECT_GT(letters, 600) << "the blocks were read as letters";
}

TEST(Utf8Text, NamesFromTheCommandLineShowWhatCannotBeShownAsQuestionMarks) {
  EXPECT_EQ(utf8_to_cp437("Zo\xC3\xAB"), "Zo\x89");
  EXPECT_EQ(utf8_to_cp437("\xE2\x82\xAC"
                          "5"),
            "?5");
  EXPECT_EQ(utf8_to_cp437("a\xC3"), "a?");
}

TEST(Utf8Text, NameFaultRefusesBrokenTextAndControlCharacters) {
  struct Case {
    std::string name;
    std::string_view fault;
  };
  for (const Case& c : std::vector<Case>{
           {"Ann", ""},
           {"", ""},
           {"Zo\xC3\xAB O'Neil-\xE2\x82\xAC", ""},  // Zoë O'Neil-€: not shown, but text
           {"\xF0\x9F\x98\x80", ""},                // a character beyond the first plane
           {"A\x01nn", "has a control character"},
           {"Ann\n", "has a control character"},
           {"\x1b[31mAnn", "has a control character"},
           {"Ann\x7f", "has a control character"},
           {"A\xC2\x85nn", "has a control character"},  // U+0085, a C1 control
           {"Ann\xC3", "is not valid UTF-8"},           // cut short
           {"\xFF"
            "Ann",
            "is not valid UTF-8"},
           {"\xC1\x81", "is not valid UTF-8"},          // "A" in two bytes
           {"\xE0\x80\x9B", "is not valid UTF-8"},      // Escape in three bytes
           {"\xED\xA0\x80", "is not valid UTF-8"},      // a surrogate
           {"\xF4\x90\x80\x80", "is not valid UTF-8"},  // beyond U+10FFFF
       }) {
    EXPECT_EQ(name_fault(c.name), c.fault) << "name " << c.name;
  }
}

// A file name reaches a message as it is when it is plain text, else quoted with every byte
// that a terminal would take as a command, or that is not text, escaped.
TEST(FileNameText, OnlyPlainNamesGoUnquoted) {
  struct Case {
    std::string name;
    std::string shown;
  };
  for (const Case& c : std::vector<Case>{
           {"STUDENTS.DAT", "STUDENTS.DAT"},
           {"/srv/class 7/STUDENTS.DAT", "/srv/class 7/STUDENTS.DAT"},
           {"Zo\xC3\xAB's \"class\"/x", "Zo\xC3\xAB's \"class\"/x"},
           {"class\n7/STUDENTS.DAT", "\"class\\n7/STUDENTS.DAT\""},
           {"\x1b[2J\tx", "\"\\x1b[2J\\tx\""},
           {"a\"b\\c\r", "\"a\\\"b\\\\c\\r\""},
           {"\xFFname", "\"\\xffname\""},
           {"A\xC2\x9B"
            "2J",
            "\"A\\xc2\\x9b2J\""},  // U+009B, the one-character escape
           {"del\x7f", "\"del\\x7f\""},
       }) {
    EXPECT_EQ(file_name_text(c.name), c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace drillkit
