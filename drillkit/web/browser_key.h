#pragma once
// The key codes that a browser's key presses give, the same as the window's: the browser
// names each press (KeyboardEvent.key), and this turns the name into the program's key.

#include <string>
#include <string_view>

namespace drillkit {

// A printable name (one character, in UTF-8) as its code page 437 code; Esc, Enter,
// Backspace and Tab as their one-character codes; the arrows, Home, End, Delete and F1-F10
// as code 0 and the PC scan code. "" for every other key and for characters that code
// page 437 has not got, so that the caller lets the browser have them.
std::string key_of_browser_key(std::string_view key_name);

// The other way: the browser's name of the press that gives the key (the page's keys on the
// screen queue it as the keyboard would); "" for a key that no press gives.
std::string browser_key_name(std::string_view key);

}  // namespace drillkit
