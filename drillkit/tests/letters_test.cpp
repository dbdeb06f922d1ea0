// Letters and their case in the names students type and teachers list.
#include "drillkit/letters.h"

#include <gtest/gtest.h>

#include "drillkit/utf8_text.h"

namespace drillkit {
namespace {

// Both sides are compared as code page 437 bytes. A capital changes only where the code page has
// its small form: Σ becomes σ, but Ω stays, as there is no ω.
TEST(Letters, NamesFoldToOneCase) {
  struct Case {
    const char* utf8;
    const char* folded;
  };
  const Case cases[] = {
      {"ANN LEE", "ann lee"}, {"O'Neil-Smith", "o'neil-smith"}, {"ZOÉ MÜLLER", "zoé müller"},
      {"ÅSA ÆRØ", "åsa ærø"}, {"ÑUÑO ÇOLON", "ñuño çolon"},     {"ΣΦΩ", "σφΩ"},
      {"Strauß", "strauß"},   {"Ann 1-2", "ann 1-2"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(cp437_folded(utf8_to_cp437(c.utf8)), utf8_to_cp437(c.folded)) << c.utf8;
}

TEST(Letters, WhichCharactersAreLetters) {
  // int{'A'} gives the braced list a single type, which the loop needs.
  for (int code : {int{'A'}, int{'z'}, 0x82 /* é */, 0xE1 /* ß */, 0xEA /* Ω */, 0xA5 /* Ñ */})
    EXPECT_TRUE(is_cp437_letter(static_cast<unsigned char>(code))) << code;
  for (int code : {int{'1'}, int{' '}, int{'-'}, 0x9C /* £ */, 0xB0 /* ░ */, 0x01, 0x7F})
    EXPECT_FALSE(is_cp437_letter(static_cast<unsigned char>(code))) << code;
  // has_letter takes UTF-8, so 王 counts although the code page lacks it; one letter among other
  // signs is enough.
  for (const char* text : {"Ann", "王", "Ωmega", "-é-"}) EXPECT_TRUE(has_letter(text)) << text;
  for (const char* text : {"", "-", "' -", "123", "£½"}) EXPECT_FALSE(has_letter(text)) << text;
}

}  // namespace
}  // namespace drillkit
