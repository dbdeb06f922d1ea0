#include "browser_key.h"

#include <gtest/gtest.h>

#include "drillkit/key_notation.h"

namespace drillkit {
namespace {

// What the browser names a press, and the key the program reads for it in the notation of
// the command line ("" for a press the program does not take).
TEST(BrowserKey, GivesTheWindowsCodes) {
  struct Case {
    std::string_view name;
    std::string_view notation;
  };
  const Case cases[] = {
      {"7", "7"},
      {"a", "a"},
      {"-", "-"},
      {" ", "{space}"},
      {"{", "{{"},
      {"ë", "ë"},  // code page 437 has it: one key, its code
      {"€", ""},   // code page 437 has not got it
      {"Escape", "{esc}"},
      {"Enter", "{enter}"},
      {"Backspace", "{bs}"},
      {"Tab", "{tab}"},
      {"ArrowUp", "{ext:72}"},
      {"ArrowDown", "{ext:80}"},
      {"ArrowLeft", "{ext:75}"},
      {"ArrowRight", "{ext:77}"},
      {"Home", "{ext:71}"},
      {"End", "{ext:79}"},
      {"Delete", "{ext:83}"},
      {"F1", "{ext:59}"},
      {"F10", "{ext:68}"},
      {"F11", ""},  // the page's own: full screen
      {"F0", ""},
      {"F01", ""},
      {"Shift", ""},
      {"Dead", ""},
      {"Unidentified", ""},
      {"", ""},
      {"ab", ""},
  };
  for (const auto& c : cases) {
    const std::string key = key_of_browser_key(c.name);
    EXPECT_EQ(key.empty() ? "" : key_to_notation(key), c.notation) << "key name '" << c.name << "'";
  }
}

}  // namespace
}  // namespace drillkit
