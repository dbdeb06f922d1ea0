// Picking a name from the class list, and typing a PIN: what each key does.
#include "name_picker.h"

#include <gtest/gtest.h>

#include "drillkit/utf8_text.h"
#include "drillkit_testing/lesson_rig.h"
#include "pin_field.h"

namespace {

// What one case types and what must hold after its last key; chosen counts from 0.
struct PickCase {
  const char* keys;
  std::size_t chosen;
  const char* typed;
  int refused;  // letters that no name goes on with
  bool picked;
};

TEST(NamePicker, KeysMoveTheChoiceAndTypedLettersFindAName) {
  // Eleven names, in the order the launcher shows them; four make a page.
  const std::vector<std::string> names = {
      "Ann Lee",       "Anna Berg", "Bob Ng",      "Christopher Robinson", "Kim Oh",  "Li Wei",
      "Mary Jo Adams", "Mary Lu",   "Omar Haddad", "Zoé Müller",           "Ötzi Ice"};
  // A page key moves by four and stops at the ends: {ext:81} three times goes 0, 4, 8, 10, and
  // {ext:73} from the end goes 6, 2, 0. Letters match the start of a name whatever their case,
  // accented ones too. Moving the choice clears the typed text, so in kim{down}o the o starts
  // afresh and finds Omar Haddad at 8. Deleting the text leaves the choice where it was, as
  // k{bs}{bs} shows with 4.
  const PickCase cases[] = {
      {"", 0, "", 0, false},
      {"{enter}", 0, "", 0, true},
      {"{down}{down}{enter}", 2, "", 0, true},
      {"{up}", 0, "", 0, false},
      {"{end}{down}", 10, "", 0, false},
      {"{end}{home}", 0, "", 0, false},
      {"{ext:81}", 4, "", 0, false},
      {"{ext:81}{ext:81}{ext:81}", 10, "", 0, false},
      {"{end}{ext:73}", 6, "", 0, false},
      {"{end}{ext:73}{ext:73}{ext:73}", 0, "", 0, false},
      {"b", 2, "b", 0, false},
      {"ANNA", 1, "ANNA", 0, false},
      {"ann", 0, "ann", 0, false},
      {"anna{bs}", 0, "ann", 0, false},
      {"anx", 0, "an", 1, false},
      {"q", 0, "", 1, false},
      {"mary l", 7, "mary l", 0, false},
      {"mary{down}", 7, "", 0, false},
      {"kim{down}o", 8, "o", 0, false},
      {"zoÉ{enter}", 9, "zoÉ", 0, true},
      {"ö", 10, "ö", 0, false},
      {"k{bs}{bs}", 4, "", 0, false},
      {"{left}{f1}9{esc}", 0, "", 0, false},
  };
  for (const PickCase& c : cases) {
    std::vector<std::string> shown;
    // The picker works on code page 437 bytes, so the names are converted here and the expected
    // typed text below.
    for (const std::string& name : names) shown.push_back(drillkit::utf8_to_cp437(name));
    menu::NamePicker picker(shown, 4);
    int refused = 0;
    bool picked = false;
    for (const std::string& key : drillkit_testing::keys(c.keys)) {
      const menu::PickKey result = picker.take_key(key);
      // A refused letter is not added to the text: anx leaves an, with the choice still at Ann
      // Lee.
      if (result == menu::PickKey::not_found) ++refused;
      if (result == menu::PickKey::picked) picked = true;
    }
    EXPECT_EQ(picker.chosen(), c.chosen) << c.keys;
    EXPECT_EQ(picker.typed(), drillkit::utf8_to_cp437(c.typed)) << c.keys;
    EXPECT_EQ(refused, c.refused) << c.keys;
    EXPECT_EQ(picked, c.picked) << c.keys;
  }
}

TEST(PinField, TakesFourDigits) {
  struct Case {
    const char* keys;
    const char* text;
    menu::PinKey last;
  };
  // A fifth digit is refused and the first four stay. Other characters are ignored, so
  // 12a{space}-3 gives 123. Enter needs all four digits, and {esc} keeps what was typed.
  const Case cases[] = {
      {"1234{enter}", "1234", menu::PinKey::entered},
      {"123{enter}", "123", menu::PinKey::short_enter},
      {"{enter}", "", menu::PinKey::short_enter},
      {"12345", "1234", menu::PinKey::full},
      {"12a{space}-3", "123", menu::PinKey::typed},
      {"129{bs}4", "124", menu::PinKey::typed},
      {"12{left}{del}", "", menu::PinKey::deleted},
      {"{bs}", "", menu::PinKey::ignored},
      {"12{esc}", "12", menu::PinKey::back},
  };
  for (const Case& c : cases) {
    menu::PinField field;
    menu::PinKey last = menu::PinKey::ignored;
    // Just the answer to the last key is compared; the text shows what the earlier ones did.
    for (const std::string& key : drillkit_testing::keys(c.keys)) last = field.take_key(key);
    EXPECT_EQ(field.text(), c.text) << c.keys;
    EXPECT_EQ(last, c.last) << c.keys;
  }
}

}  // namespace
