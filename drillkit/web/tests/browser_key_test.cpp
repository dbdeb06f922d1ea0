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
      {"ć", "c"},  // a letter it has not got types its nearest letter
      {"Ł", "L"},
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
      {"PageUp", "{ext:73}"},  // the launcher's list of names takes them
      {"PageDown", "{ext:81}"},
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

// Every key a press gives has a name that gives it back, so that a key tapped on the page's
// screen reaches the program as the keyboard's press of it would.
TEST(BrowserKey, EveryKeyAPressGivesHasANameThatGivesItBack) {
  int named = 0;
  for (int code = 1; code < 256; ++code) {
    const std::string key(1, static_cast<char>(code));
    const std::string name = browser_key_name(key);
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(key_of_browser_key(name), key) << code << " named " << name;
  }
  for (int scan = 0; scan < 256; ++scan) {
    const std::string name = browser_key_name(extended_key(scan));
    if (!name.empty()) {
      EXPECT_EQ(key_of_browser_key(name), extended_key(scan)) << name;
    }
  }
  // The printable characters and Esc, Enter, Backspace and Tab: every code but the control
  // codes that print as pictures and the Delete code.
  EXPECT_EQ(named, 255 - 31 - 1 + 4);
  EXPECT_EQ(browser_key_name("\b"), "Backspace");
  EXPECT_EQ(browser_key_name(extended_key(scan_up)), "ArrowUp");
  EXPECT_EQ(browser_key_name(extended_key(scan_f1 + 9)), "F10");
  EXPECT_EQ(browser_key_name("\x82"), "é");
  EXPECT_EQ(browser_key_name(" "), " ");
}

}  // namespace
}  // namespace drillkit
