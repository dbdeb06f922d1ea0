#include "drillkit/utf8_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(Utf8Text, NamesFromTheCommandLineShowWhatCannotBeShownAsQuestionMarks) {
  EXPECT_EQ(utf8_to_cp437("Zo\xC3\xAB"), "Zo\x89");
  EXPECT_EQ(utf8_to_cp437("\xE2\x82\xAC"
                          "5"),
            "?5");
  EXPECT_EQ(utf8_to_cp437("a\xC3"), "a?");
}

}  // namespace
}  // namespace drillkit
