#pragma once
// The key codes that key presses give (printable characters come as text input instead).

#include <SDL.h>

#include <string>

namespace drillkit {

// Esc, Enter, Backspace and Tab as their one-character codes; the arrows, Home, End, PageUp,
// PageDown, Insert, Delete and F1-F10 as code 0 and the PC scan code; "" for other keys.
std::string key_of_press(const SDL_Keysym& key);

}  // namespace drillkit
