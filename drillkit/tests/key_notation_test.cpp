#include "drillkit/key_notation.h"

#include <gtest/gtest.h>

namespace drillkit {
namespace {

TEST(KeyNotation, ParsesCharactersAndNamedKeys) {
  struct Case {
    std::string_view script;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"7", {"7"}},
      {"a b", {"a", " ", "b"}},
      {"{esc}{enter}{bs}{tab}{space}", {"\x1b", "\r", "\b", "\t", " "}},
      {"{bksp}", {"\b"}},  // the name the events of a wait use; it prints as {bs}
      {"{left}{right}{up}{down}",
       {extended_key(75), extended_key(77), extended_key(72), extended_key(80)}},
      {"{del}{home}{end}", {extended_key(83), extended_key(71), extended_key(79)}},
      {"{f1}{f10}", {extended_key(59), extended_key(68)}},
      {"{ext:45}{ext:0}", {extended_key(45), extended_key(0)}},
      {"{code:2}{code:127}{code:255}{code:007}", {"\x02", "\x7f", "\xff", "\x07"}},
      {"{{", {"{"}},
      {"}", {"}"}},
      {"-3{enter}", {"-", "3", "\r"}},
      {"Zoë", {"Z", "o", "\x89"}},  // a character beyond ASCII is one key, in code page 437
      {"€☺", {"?", "?"}},           // characters the code page cannot type are "?"
      // A letter the code page lacks is the keys of its nearest letters, as typed.
      {"\u0107\u0152", {"c", "O", "E"}},  // ć, Œ
      {"e\u0301", {"e"}},                 // a combining mark gives no key
      {"a\x01", {"a", "\x01"}},           // an ASCII control character is its own code
      {"", {}},
  };
  for (const auto& c : cases) {
    std::string error;
    auto parsed = parse_keys(c.script, &error);
    ASSERT_TRUE(parsed) << c.script << ": " << error;
    EXPECT_EQ(*parsed, c.keys) << c.script;
  }
}

TEST(KeyNotation, RejectsUnknownNamesAndTextThatIsNotUtf8) {
  struct Case {
    std::string_view script;
    std::string_view message_part;
  };
  const Case cases[] = {
      {"{escape}", "{escape}"},
      {"{f11}", "{f11}"},
      {"{f0}", "{f0}"},
      {"{ext:256}", "{ext:256}"},
      {"{ext:}", "{ext:}"},
      {"{ext:-1}", "{ext:-1}"},
      {"{code:0}", "{code:0}"},
      {"{code:256}", "{code:256}"},
      {"{code:+5}", "{code:+5}"},
      {"{Code:5}", "{Code:5}"},
      {"{enter", "unclosed"},
      {"a{}", "{}"},
      {"\xC3]", "not valid UTF-8 (at byte 1)"},  // a lead byte without its follower
      {"ab\xA9", "at byte 3"},                   // a stray follower
      {"\xC3", "UTF-8"},                         // cut short at the end
      {"\xC0\xAF", "UTF-8"},                     // "/" in an overlong form
      {"\xED\xA0\x80", "UTF-8"},                 // a surrogate
      {"\xF4\x90\x80\x80", "UTF-8"},             // beyond U+10FFFF
      {"\xFF", "UTF-8"},
      {std::string_view("a\0b", 3), "NUL"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(parse_keys(c.script, &error)) << c.script;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.script << ": " << error;
  }
}

TEST(KeyNotation, EveryKeyPrintsAsItsNotationAndParsesBack) {
  struct Case {
    std::string key;
    std::string_view text;
  };
  const Case cases[] = {
      {"7", "7"},
      {"}", "}"},
      {"?", "?"},
      {" ", "{space}"},
      {"\x1b", "{esc}"},
      {"\r", "{enter}"},
      {"\b", "{bs}"},
      {"\t", "{tab}"},
      {"{", "{{"},
      {extended_key(72), "{ext:72}"},
      {extended_key(0), "{ext:0}"},
      {"\x82", "é"},
      {"\x9c", "£"},
      {"\xff", "\u00a0"},  // a no-break space reads back as the same code
      // Codes whose picture would read back as another key.
      {"\x01", "{code:1}"},
      {"\x02", "{code:2}"},
      {"\n", "{code:10}"},
      {"\x1f", "{code:31}"},
      {"\x7f", "{code:127}"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(key_to_notation(c.key), c.text) << int{static_cast<unsigned char>(c.key[0])};
    const auto back = parse_keys(c.text, nullptr);
    ASSERT_TRUE(back) << c.text;
    EXPECT_EQ(*back, std::vector<std::string>{c.key}) << c.text;
  }
}

TEST(KeyNotation, AllKeysSurviveTheTripToTheNextProgram) {
  std::vector<std::string> keys;
  for (int code = 1; code < 256; ++code) keys.emplace_back(1, static_cast<char>(code));
  for (int scan = 0; scan < 256; ++scan) keys.push_back(extended_key(scan));
  std::string error;
  const auto back = parse_keys(keys_to_notation(keys), &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, keys);
}

TEST(KeyNotation, TellsKeysFromOtherTexts) {
  EXPECT_TRUE(is_key("a"));
  EXPECT_TRUE(is_key("\xff"));
  EXPECT_TRUE(is_key(extended_key(0)));
  for (std::string_view text : {std::string_view(), std::string_view("\0", 1),
                                std::string_view("ab"), std::string_view("\0ab", 3)})
    EXPECT_FALSE(is_key(text)) << text.size();
}

}  // namespace
}  // namespace drillkit
