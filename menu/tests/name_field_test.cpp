/*
 * Checks the name field both by whole typed names and by the answer to each key. For the table,
 * type_name() feeds a new field until Enter is accepted, and the result and text are compared. The
 * second test keeps one field throughout, so each of its steps depends on those before it.
 * Accented letters are held as one code page 437 byte each, so the length limit counts letters.
 */
#include "name_field.h"

#include <gtest/gtest.h>

#include <string>

#include "drillkit/key_notation.h"
#include "drillkit_testing/lesson_rig.h"

namespace {

struct NameCase {
  const char* keys;  // in the key notation
  int max_length;
  bool accepted;     // Enter ended the name
  const char* text;  // the name when accepted, else the text so far
};

struct Typed {
  bool accepted = false;
  std::string text;
};

// Feeds the keys until Enter accepts the name.
Typed type_name(const NameCase& c) {
  menu::NameField field(c.max_length);
  for (const std::string& key : drillkit_testing::keys(c.keys)) {
    // Only an accepted Enter ends the loop. A refused Enter or a key that goes back is passed
    // over, so {enter}{enter}Ann{enter} still gives Ann.
    if (field.take_key(key) == menu::NameKey::accepted) return {true, field.text()};
  }
  return {false, field.text()};
}

TEST(NameField, EditsAsTheTableSays) {
  // Letters beyond the limit are dropped, not queued: Abcdefgh keeps Abcdefg, the backspace takes
  // the g, and z makes Abcdefz. {left} and {del} delete like the backspace. Spaces before the name
  // and after it are not part of the accepted text, while those between words are.
  const NameCase cases[] = {
      {"Ann{enter}", 7, true, "Ann"},
      {"{enter}", 7, false, ""},
      {"{enter}{enter}Ann{enter}", 7, true, "Ann"},
      {"Annabelle{enter}", 7, true, "Annabel"},
      {"Abcdefgh{bs}z{enter}", 7, true, "Abcdefz"},
      {"Hernandez-Garcia{enter}", 15, true, "Hernandez-Garci"},
      {"Abx{bs}c{enter}", 7, true, "Abc"},
      {"Abx{left}c{enter}", 7, true, "Abc"},
      {"Abx{del}c{enter}", 7, true, "Abc"},
      {"{bs}{left}{del}A{enter}", 7, true, "A"},
      {"Ann{bs}{bs}{bs}{enter}", 7, false, ""},
      {"A1n2.{enter}", 7, true, "An"},
      {"A{up}{right}{f1}n{enter}", 7, true, "An"},
      {"O'Neil-Li{enter}", 15, true, "O'Neil-Li"},
      {"Mary Jo{enter}", 7, true, "Mary Jo"},
      {" Ann{enter}", 7, true, "Ann"},
      {"Ann  {enter}", 7, true, "Ann"},
      {"{space}{space}{enter}", 7, false, ""},
      {"Zoé{enter}", 7, true, "Zo\x82"},
      {"Müller{enter}", 15, true, "M\x81ller"},
      {"Strauß{enter}", 15, true, "Strau\xe1"},
      {"Ñuño-Çolón{enter}", 15, true, "\xa5u\xa4o-\x80ol\xa2n"},
      {"Ωmega{enter}", 7, true, "\xeamega"},
      {"A£¥½░√{enter}", 7, true, "A"},
      // A name needs a letter: signs alone are refused, and Enter waits for more.
      {"-{enter}", 7, false, "-"},
      {"' -{enter}", 15, false, "' -"},
      {"-{enter}A{enter}", 7, true, "-A"},
      {"Christopher{enter}", 7, true, "Christo"},
  };
  for (const NameCase& c : cases) {
    const Typed got = type_name(c);
    EXPECT_EQ(got.accepted, c.accepted) << c.keys;
    EXPECT_EQ(got.text, c.text) << c.keys;
  }
}

TEST(NameField, SaysWhatEachKeyDid) {
  // Room for two characters reaches the full state quickly.
  menu::NameField field(2);
  EXPECT_EQ(field.take_key("\r"), menu::NameKey::empty_enter);
  EXPECT_EQ(field.take_key("-"), menu::NameKey::typed);
  // A sign counts as text but not as a name, so this Enter gets a different answer from the one in
  // the empty field.
  EXPECT_EQ(field.take_key("\r"), menu::NameKey::no_letter_enter);
  EXPECT_EQ(field.take_key("\b"), menu::NameKey::deleted);
  EXPECT_EQ(field.take_key("{"), menu::NameKey::ignored);
  EXPECT_EQ(field.take_key("A"), menu::NameKey::typed);
  EXPECT_EQ(field.take_key("b"), menu::NameKey::typed);
  EXPECT_TRUE(field.full());
  EXPECT_EQ(field.take_key("c"), menu::NameKey::full) << "the record keeps no more";
  // A space may be part of a name, so a full field answers full; the 1 below could never be, and
  // is ignored even here.
  EXPECT_EQ(field.take_key(" "), menu::NameKey::full);
  EXPECT_EQ(field.take_key("1"), menu::NameKey::ignored) << "not a name's character at all";
  EXPECT_EQ(field.take_key("\b"), menu::NameKey::deleted);
  EXPECT_FALSE(field.full());
  EXPECT_EQ(field.take_key("\x1b"), menu::NameKey::back);
  EXPECT_EQ(field.take_key(drillkit::extended_key(drillkit::scan_up)), menu::NameKey::back);
  EXPECT_EQ(field.text(), "A") << "going back keeps the text";
  EXPECT_EQ(field.take_key("\r"), menu::NameKey::accepted);
  EXPECT_EQ(field.text(), "A");
}

}  // namespace
#include "drillkit_testing/lesson_rig.h"
