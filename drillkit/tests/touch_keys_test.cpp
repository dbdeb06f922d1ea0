/*
 * Checks the touch panel from the keys a wait accepts to the pixels drawn. A set of accepted keys
 * goes both to offered_keys, which gives the order to expect, and to lay_out_touch_keys, whose
 * buttons are then measured, touched through touch_key_at or drawn by draw_touch_keys. The table
 * from waits() feeds the general tests; the others build a set of their own for one rule, such as
 * the overfull set for picking a name. Positions are in panel pixels, with row 0 taken by the
 * parting line.
 */
#include "drillkit/touch_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "drillkit/glyphs.h"
#include "drillkit/key_notation.h"
#include "drillkit/letters.h"

namespace drillkit {
namespace {

// Keys are strings, so each control key is turned into a string of one character before it is
// added. The letters come from the is_name_character predicate rather than a list here, so a
// change to it changes this wait as well.
AcceptedKeys name_keys() {
  AcceptedKeys keys;
  keys.add_characters(is_name_character);
  return keys.add(std::string(1, key_backspace))
      .add(std::string(1, key_enter))
      .add(std::string(1, key_esc));
}

// Every wait of the programs, from the fewest keys to the most.
struct Wait {
  // Printed when a check fails, and also the key by which EachAnswerOfAQuestionHasOneButton finds
  // its wait: a new wording here must be made there too.
  std::string name;
  AcceptedKeys keys;
};
// Builds a new list at each call, so a caller that keeps iterators into it has to hold the list in
// a variable first.
std::vector<Wait> waits() {
  return {
      {"an option", AcceptedKeys().add_range('1', '3')},
      {"yes or no", AcceptedKeys().add("y").add("n").add("Y").add("N")},
      {"a continue prompt", AcceptedKeys().add(" ").add(std::string(1, key_esc))},
      {"an answer", AcceptedKeys()
                        .add_range('0', '9')
                        .add("+")
                        .add("-")
                        .add(std::string(1, key_backspace))
                        .add(std::string(1, key_enter))},
      {"any key", AcceptedKeys::any()},
      {"a name", name_keys()},
  };
}

TEST(TouchKeys, EveryWaitsKeysFitThePanelInOrderWithoutOverlapping) {
  for (const Wait& wait : waits()) {
    const auto layout = lay_out_touch_keys(wait.keys);
    const std::vector<std::string> expected = offered_keys(wait.keys);
    // This has to stop the test, not just fail it, because the loop below reads expected at the
    // layout's indexes.
    ASSERT_EQ(layout.size(), expected.size()) << wait.name;
    for (std::size_t i = 0; i < layout.size(); ++i) {
      const TouchKey& key = layout[i];
      EXPECT_EQ(key.key, expected[i]) << wait.name;
      EXPECT_GE(key.x, 0) << wait.name << " " << key.label;
      EXPECT_GE(key.y, 1) << wait.name << ": below the parting line";
      // The sum is the first column past the button, so a button may end exactly at the panel's
      // edge.
      EXPECT_LE(key.x + key.width, touch_panel_width) << wait.name << " " << key.label;
      EXPECT_LE(key.y + key.height, touch_panel_height) << wait.name << " " << key.label;
      // A glyph is 8 pixels wide and a label has one byte for each glyph: three characters need at
      // least 24 pixels.
      EXPECT_GE(key.width, 8 * static_cast<int>(key.label.size())) << "the label fits";
      for (std::size_t j = 0; j < i; ++j) {
        const TouchKey& other = layout[j];
        // Two buttons are apart when, on either axis, one starts at or after the end of the other.
        // A button at x 10 with width 20 and one at x 30 pass, since 30 >= 10 + 20; touching is
        // allowed here, and the touch test asks for the gap.
        const bool apart = key.x >= other.x + other.width || other.x >= key.x + key.width ||
                           key.y >= other.y + other.height || other.y >= key.y + key.height;
        EXPECT_TRUE(apart) << wait.name << ": " << key.label << " over " << other.label;
      }
    }
  }
}

// A button for each answer: a question that takes y and Y alike shows Y once, as its prompt
// writes it, while a name keeps its small letters beside the capitals.
TEST(TouchKeys, EachAnswerOfAQuestionHasOneButton) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> offers = {
      {"yes or no", {"Y", "N"}},
      {"a continue prompt", {" ", std::string(1, key_esc)}},
      {"any key", {" "}},
  };
  const std::vector<Wait> all = waits();
  for (const auto& [name, expected] : offers) {
    const auto wait =
        std::find_if(all.begin(), all.end(), [&](const Wait& w) { return w.name == name; });
    // Stops before the iterator is used, should no wait have that name.
    ASSERT_NE(wait, all.end()) << name;
    EXPECT_EQ(offered_keys(wait->keys), expected) << name;
  }
  // With no capitals accepted there is nothing to merge the small letters into, so they are
  // offered as they are.
  EXPECT_EQ(offered_keys(AcceptedKeys().add("y").add("n")), (std::vector<std::string>{"y", "n"}))
      << "a letter taken in one case only";
  const std::vector<std::string> name = offered_keys(name_keys());
  for (const std::string letter : {"a", "A", "z", "Z"})
    EXPECT_NE(std::find(name.begin(), name.end(), letter), name.end()) << letter;
}

// Picking a name from the class list takes the arrows besides every letter of a name, more
// keys than the panel holds: the keys that move and end the choice stay on it, apart, and the
// letters that give way are the last ones.
TEST(TouchKeys, APickedNameKeepsItsArrowsBackspaceAndEnter) {
  AcceptedKeys pick;
  for (const int scan_code : {scan_up, scan_down, scan_home, scan_end, 73, 81})
    pick.add(extended_key(scan_code));
  pick.add_characters(is_name_character);
  pick.add(std::string(1, key_backspace)).add(std::string(1, key_enter));
  const auto layout = lay_out_touch_keys(pick);
  const std::vector<std::string> offered = offered_keys(pick);
  // Without this the test could pass on a panel that dropped nothing, and would say nothing about
  // which keys give way.
  ASSERT_LT(layout.size(), offered.size()) << "this wait is one that does not fit whole";
  for (std::size_t i = 0; i < layout.size(); ++i) {
    EXPECT_LE(layout[i].y + layout[i].height, touch_panel_height) << layout[i].label;
    // Reading order: a button is either lower than the one before it or further right. A new row
    // may start again at the left because its y is greater.
    if (i > 0) {
      EXPECT_TRUE(layout[i].y > layout[i - 1].y || layout[i].x > layout[i - 1].x)
          << layout[i].label << " after " << layout[i - 1].label;
    }
  }
  const auto on_panel = [&](const std::string& key) {
    return std::any_of(layout.begin(), layout.end(),
                       [&](const TouchKey& k) { return k.key == key; });
  };
  for (const std::string& key : {extended_key(scan_up), extended_key(scan_down),
                                 std::string(1, key_backspace), std::string(1, key_enter)})
    EXPECT_TRUE(on_panel(key)) << key_to_notation(key);
  EXPECT_TRUE(on_panel("A") && on_panel("z")) << "the plain letters stay";
  // The keys on the panel are the offered ones in their order, less some characters.
  std::size_t next = 0;
  // Walks both lists forward together. With a, b, c, d offered and a, c on the panel, next matches
  // a at 0, skips b and matches c at 2. A key out of order finds no match ahead and runs next to
  // the end, where the assertion stops the test.
  for (const TouchKey& key : layout) {
    while (next < offered.size() && offered[next] != key.key) ++next;
    ASSERT_LT(next, offered.size()) << key.label << " out of order";
    // Steps past the match, so that one offered key cannot account for two buttons.
    ++next;
  }
}

TEST(TouchKeys, FewKeysAreLargeAndCentred) {
  const auto layout = lay_out_touch_keys(AcceptedKeys().add_range('1', '4'));
  ASSERT_EQ(layout.size(), 4u);
  EXPECT_EQ(layout[0].height, 32);
  const int left = layout.front().x;
  const int right = touch_panel_width - (layout.back().x + layout.back().width);
  // An odd number of spare pixels cannot be halved: 101 would leave 50 on one side and 51 on the
  // other.
  EXPECT_LE(std::abs(left - right), 1) << left << " and " << right;
  EXPECT_EQ(layout[1].y, layout[0].y) << "one row";
}

TEST(TouchKeys, ATouchFindsTheKeyUnderItAndNoneBetweenKeys) {
  for (const Wait& wait : waits()) {
    const auto layout = lay_out_touch_keys(wait.keys);
    for (const TouchKey& key : layout) {
      const TouchKey* found = touch_key_at(layout, key.x + key.width / 2, key.y + key.height / 2);
      ASSERT_NE(found, nullptr) << wait.name << " " << key.label;
      EXPECT_EQ(found->key, key.key) << wait.name;
      // The first column past the button must already belong to no key, so neighbours need at
      // least one free pixel between them, which the overlap check alone does not ask.
      EXPECT_EQ(touch_key_at(layout, key.x + key.width, key.y), nullptr)
          << wait.name << ": the gap after " << key.label;
    }
    EXPECT_EQ(touch_key_at(layout, 0, 0), nullptr) << wait.name << ": the parting line";
  }
}

// The label stands in the middle of its button, drawn with the screen's own glyphs.
TEST(TouchKeys, EachButtonShowsItsLabelInsideItsOutline) {
  const auto layout = lay_out_touch_keys(name_keys());
  const TouchPanel panel = draw_touch_keys(layout);
  // The panel holds one value for each pixel, row after row: x 3, y 2 is at 2 * touch_panel_width
  // + 3.
  auto at = [&](int x, int y) {
    return panel[static_cast<std::size_t>(y * touch_panel_width + x)];
  };
  for (const TouchKey& key : layout) {
    EXPECT_EQ(at(key.x, key.y), 1) << key.label;
    EXPECT_EQ(at(key.x + key.width - 1, key.y + key.height - 1), 1) << key.label;
    // The spare width is split in two: a label of three characters, 24 pixels, in a button 40 wide
    // starts 8 pixels in.
    const int label_x = key.x + (key.width - 8 * static_cast<int>(key.label.size())) / 2;
    const int label_y = key.y + (key.height - 8) / 2;
    // The cast keeps codes above 127 from becoming negative indexes where char is signed. Only the
    // label's first character is compared.
    const Glyph& glyph = cp437_glyphs()[static_cast<unsigned char>(key.label[0])];
    // The highest bit of a glyph's row is its leftmost pixel: a row of 0x80 expects 3 at bit 0 and
    // 0 at the other seven.
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit)
        ASSERT_EQ(at(label_x + bit, label_y + row), (glyph[row] >> (7 - bit) & 1) ? 3 : 0)
            << key.label << " at " << bit << "," << row;
  }
}

}  // namespace
}  // namespace drillkit
