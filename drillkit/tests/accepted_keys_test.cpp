/*
 * Checks that a set of accepted keys comes out the same in its two forms, a notation text with
 * ranges and a list of single keys. The first test compares both with fixed cases; the second
 * parses the notation item by item and compares the result with the list. A key is one byte or an
 * extended key, while the notation is UTF-8, so code 128 appears as Ç.
 */
#include "drillkit/accepted_keys.h"

#include <gtest/gtest.h>

#include "drillkit/key_notation.h"

namespace drillkit {
namespace {

bool is_digit_or_sign(unsigned char code) {
  return (code >= '0' && code <= '9') || code == '-' || code == '+';
}

// The codes 128 to 154 (Ç to Ü), 159 to 167 (ƒ to º) and 237, 238 (φ, ε) hold letters; so do
// A to Z; the blank, the apostrophe and the hyphen go with them in a name.
bool is_name_code(unsigned char code) {
  return (code >= 'A' && code <= 'Z') || (code >= 128 && code <= 154) ||
         (code >= 159 && code <= 167) || code == 237 || code == 238 || code == ' ' ||
         code == '\'' || code == '-';
}

TEST(AcceptedKeys, NotationAndKeysOfEachKindOfWait) {
  struct Case {
    std::string name;
    AcceptedKeys accepts;
    std::string notation;
    std::vector<std::string> keys;
  };
  const std::string bs(1, key_backspace), enter(1, key_enter), esc(1, key_esc);
  // Keys added singly keep their order, while add_characters goes by code: + is 43, - is 45, then
  // the digits. Three codes in a row are enough for a range, as 253 to 255 show; the pair 237 and
  // 238 is written as two items.
  const Case cases[] = {
      {"a range", AcceptedKeys().add_range('1', '4'), "1-4", {"1", "2", "3", "4"}},
      {"in the prompt's order, not the codes'",
       AcceptedKeys().add("y").add("n").add("Y").add("N"),
       "y n Y N",
       {"y", "n", "Y", "N"}},
      {"named keys, Backspace as the events write it",
       AcceptedKeys().add(" ").add(esc).add(bs).add(enter).add(extended_key(scan_up)),
       "{space} {esc} {bksp} {enter} {ext:72}",
       {" ", esc, bs, enter, extended_key(scan_up)}},
      {"an answer's characters: digits joined, signs one by one",
       AcceptedKeys().add_characters(is_digit_or_sign).add(bs).add(enter),
       "+ - 0-9 {bksp} {enter}",
       {"+", "-", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", bs, enter}},
      {"letters beyond ASCII in ranges; two in a row stay apart",
       AcceptedKeys().add_characters(is_name_code),
       "{space} ' - A-Z Ç-Ü ƒ-º φ ε",
       {}},
      {"a range to the last code",
       AcceptedKeys().add_range('\xfd', '\xff'),
       "²-\u00a0",
       {"\xfd", "\xfe", "\xff"}},
      {"one key given as a range", AcceptedKeys().add_range('7', '7'), "7", {"7"}},
      {"whatever is typed", AcceptedKeys::any(), "any", {}},
      {"nothing", AcceptedKeys(), "", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.accepts.notation(), c.notation) << c.name;
    // An empty list means that the row checks the notation alone, as for any() and the letters.
    if (!c.keys.empty()) {
      EXPECT_EQ(c.accepts.keys(), c.keys) << c.name;
    }
  }
}

// Goes through every code from 32 to 255 plus two special keys, so that a character whose notation
// could be taken for something else shows up as a difference.
TEST(AcceptedKeys, EveryItemOfTheNotationReadsBackAsItsKeys) {
  const AcceptedKeys accepts = AcceptedKeys()
                                   .add_characters([](unsigned char code) { return code >= 32; })
                                   .add(std::string(1, key_backspace))
                                   .add(extended_key(scan_left));
  std::vector<std::string> read_back;
  std::string notation = accepts.notation();
  // Cutting at blanks works because the blank key itself is written {space}. After the last item
  // start is one past the size, which ends the loop.
  for (std::size_t start = 0; start < notation.size();) {
    std::size_t end = notation.find(' ', start);
    if (end == std::string::npos) end = notation.size();
    const std::string item = notation.substr(start, end - start);
    start = end + 1;
    const auto keys = parse_keys(item, nullptr);
    ASSERT_TRUE(keys) << item;
    // A range is its two ends with "-" between them.
    if (keys->size() == 3 && (*keys)[1] == "-") {
      // The counter is an int because a range can end at 255, where an unsigned char would wrap to
      // 0 and never stop. The casts keep codes above 127 from turning negative.
      for (int code = static_cast<unsigned char>((*keys)[0][0]);
           code <= static_cast<unsigned char>((*keys)[2][0]); ++code)
        read_back.emplace_back(1, static_cast<char>(code));
    } else {
      ASSERT_EQ(keys->size(), 1u) << item;
      read_back.push_back(keys->front());
    }
  }
  EXPECT_EQ(read_back, accepts.keys());
}

}  // namespace
}  // namespace drillkit
