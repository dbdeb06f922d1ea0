#include "key_press.h"

#include "drillkit/key_notation.h"

namespace drillkit {
namespace {

// Scan codes that key_notation.h has no name for.
constexpr int scan_page_up = 73, scan_page_down = 81, scan_insert = 82;

int scan_code_of(SDL_Keycode key) {
  switch (key) {
    case SDLK_UP: return scan_up;
    case SDLK_LEFT: return scan_left;
    case SDLK_RIGHT: return scan_right;
    case SDLK_DOWN: return scan_down;
    case SDLK_HOME: return scan_home;
    case SDLK_END: return scan_end;
    case SDLK_PAGEUP: return scan_page_up;
    case SDLK_PAGEDOWN: return scan_page_down;
    case SDLK_INSERT: return scan_insert;
    case SDLK_DELETE: return scan_delete;
    default: break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10) return scan_f1 + (key - SDLK_F1);
  return 0;
}

// With Num Lock off the keypad gives the cursor keys, as on a PC.
int keypad_scan_code_of(SDL_Keycode key) {
  switch (key) {
    case SDLK_KP_8: return scan_up;
    case SDLK_KP_4: return scan_left;
    case SDLK_KP_6: return scan_right;
    case SDLK_KP_2: return scan_down;
    case SDLK_KP_7: return scan_home;
    case SDLK_KP_1: return scan_end;
    case SDLK_KP_9: return scan_page_up;
    case SDLK_KP_3: return scan_page_down;
    case SDLK_KP_0: return scan_insert;
    case SDLK_KP_PERIOD: return scan_delete;
    default: return 0;
  }
}

}  // namespace

std::string key_of_press(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE: return std::string(1, key_esc);
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return std::string(1, key_enter);
    case SDLK_BACKSPACE: return std::string(1, key_backspace);
    case SDLK_TAB: return std::string(1, key_tab);
    default: break;
  }
  int scan_code = scan_code_of(key.sym);
  if (scan_code == 0 && (key.mod & KMOD_NUM) == 0) scan_code = keypad_scan_code_of(key.sym);
  return scan_code == 0 ? std::string{} : extended_key(scan_code);
}

}  // namespace drillkit
