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
      {"{left}{right}{up}{down}",
       {extended_key(75), extended_key(77), extended_key(72), extended_key(80)}},
      {"{del}{home}{end}", {extended_key(83), extended_key(71), extended_key(79)}},
      {"{f1}{f10}", {extended_key(59), extended_key(68)}},
      {"{ext:45}{ext:0}", {extended_key(45), extended_key(0)}},
      {"{{", {"{"}},
      {"-3{enter}", {"-", "3", "\r"}},
      {"Zoë", {"Z", "o", "\x89"}},  // a character beyond ASCII is one key, in code page 437
      {"", {}},
  };
  for (const auto& c : cases) {
    std::string error;
    auto parsed = parse_keys(c.script, &error);
    ASSERT_TRUE(parsed) << c.script << ": " << error;
    EXPECT_EQ(*parsed, c.keys) << c.script;
  }
}

TEST(KeyNotation, RejectsUnknownNames) {
  for (std::string_view script :
       {"{escape}", "{f11}", "{f0}", "{ext:256}", "{ext:}", "{enter", "a{}"}) {
    std::string error;
    EXPECT_FALSE(parse_keys(script, &error)) << script;
    EXPECT_FALSE(error.empty()) << script;
  }
}

TEST(KeyNotation, WritesTheNotationOfEachKey) {
  EXPECT_EQ(key_to_notation("7"), "7");
  EXPECT_EQ(key_to_notation(" "), "{space}");
  EXPECT_EQ(key_to_notation("\x1b"), "{esc}");
  EXPECT_EQ(key_to_notation("\r"), "{enter}");
  EXPECT_EQ(key_to_notation("\b"), "{bs}");
  EXPECT_EQ(key_to_notation(extended_key(72)), "{ext:72}");
  EXPECT_EQ(key_to_notation("{"), "{{");
  EXPECT_EQ(key_to_notation("\x82"), "é");
}

TEST(KeyNotation, UnreadKeysSurviveTheTripToTheNextProgram) {
  std::vector<std::string> keys{"1", "{", " ", "\x1b", extended_key(83), "\r", "-", "\x9c"};
  auto back = parse_keys(keys_to_notation(keys), nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, keys);
}

}  // namespace
}  // namespace drillkit
