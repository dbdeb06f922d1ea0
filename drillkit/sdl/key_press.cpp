/*
 * Translates an SDL key press into the program's key text by trying the single-character keys,
 * then the function keys, then two tables of scan codes. The keypad table is consulted last and
 * only while Num Lock is off.
 */
#include "key_press.h"

#include <algorithm>
#include <array>
#include <utility>

#include "drillkit/key_notation.h"

namespace drillkit {
namespace {

// Scan codes that key_notation.h has no name for.
constexpr int scan_page_up = 73, scan_page_down = 81, scan_insert = 82;

using ScanCodes = std::array<std::pair<SDL_Keycode, int>, 10>;

constexpr ScanCodes cursor_keys{{{SDLK_UP, scan_up},
                                 {SDLK_LEFT, scan_left},
                                 {SDLK_RIGHT, scan_right},
                                 {SDLK_DOWN, scan_down},
                                 {SDLK_HOME, scan_home},
                                 {SDLK_END, scan_end},
                                 {SDLK_PAGEUP, scan_page_up},
                                 {SDLK_PAGEDOWN, scan_page_down},
                                 {SDLK_INSERT, scan_insert},
                                 {SDLK_DELETE, scan_delete}}};

// With Num Lock off the keypad gives the cursor keys, as on a PC.
constexpr ScanCodes keypad_keys{{{SDLK_KP_8, scan_up},
                                 {SDLK_KP_4, scan_left},
                                 {SDLK_KP_6, scan_right},
                                 {SDLK_KP_2, scan_down},
                                 {SDLK_KP_7, scan_home},
                                 {SDLK_KP_1, scan_end},
                                 {SDLK_KP_9, scan_page_up},
                                 {SDLK_KP_3, scan_page_down},
                                 {SDLK_KP_0, scan_insert},
                                 {SDLK_KP_PERIOD, scan_delete}}};

// Returns 0 for a key that is not in the table, which key_of_press takes as "try the next table"
// or, at the end, as no key.
int scan_code_in(const ScanCodes& table, SDL_Keycode key) {
  const auto found = std::find_if(table.begin(), table.end(),
                                  [key](const auto& entry) { return entry.first == key; });
  return found == table.end() ? 0 : found->second;
}

}  // namespace

std::string key_of_press(const SDL_Keysym& key) {
  if (key.sym == SDLK_ESCAPE) return std::string(1, key_esc);
  if (key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) return std::string(1, key_enter);
  if (key.sym == SDLK_BACKSPACE) return std::string(1, key_backspace);
  if (key.sym == SDLK_TAB) return std::string(1, key_tab);
  // Counts on F1 to F10 being consecutive both in SDL's key codes and in the PC scan codes: F3
  // gives scan_f1 + 2. F11 and F12 are outside the range and end as an empty text.
  if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10) return extended_key(scan_f1 + (key.sym - SDLK_F1));
  int scan_code = scan_code_in(cursor_keys, key.sym);
  // With Num Lock on, the keypad's digits and point give an empty text here, since they arrive as
  // text input; a code here as well would make one press count twice.
  if (scan_code == 0 && (key.mod & KMOD_NUM) == 0) scan_code = scan_code_in(keypad_keys, key.sym);
  return scan_code == 0 ? std::string{} : extended_key(scan_code);
}

}  // namespace drillkit
