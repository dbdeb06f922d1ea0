#pragma once
// The one seam between the framework and the machine it runs on: a window with real sound
// and keys (drillkit_sdl), or the headless twin with a virtual clock.

#include <string>
#include <string_view>
#include <vector>

#include "drillkit/accepted_keys.h"
#include "drillkit/program_end.h"
#include "drillkit/tune.h"

namespace drillkit {

class Screen;

// The clock's readings run from 0 up to (not including) this, then start again at 0.
inline constexpr double seconds_per_day = 86400;
// How long the warning tone sounds; the program waits for it.
inline constexpr double beep_length_s = 0.25;

// The two waits are separate calls because they end differently: a key wait ends when a
// key is there, a pause ends only when its time is up. Neither returns early for anything
// else, so that no caller has to ask again and again (which would keep a core busy).
// The last two calls are for students who tap and who listen; their defaults do nothing,
// which is all that a platform without keys on its screen or without speech needs.
class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the screen; called when it has changed and the program is about to wait.
  virtual void present(const Screen& screen) = 0;
  // The next key the student typed, or empty when none is waiting: one character, or two
  // for an extended key (code 0, then the scan code). Never waits. Keys come out in the
  // order typed, also those typed during a pause.
  virtual std::string read_key() = 0;
  // Sleeps until a key is waiting, so that the next read_key gives one; returns at once
  // when one is waiting already. Closing the window ends the program with
  // throw_window_closed(); headless, where no key comes but the scripted ones, it ends at once
  // with throw_out_of_keys().
  virtual void wait_for_key() = 0;
  // Sleeps until `length_s` seconds have passed (at once for 0 or less), whatever is typed
  // meanwhile: keys stay buffered for read_key. Closing the window ends it at once
  // (throw_window_closed()). Headless: moves the virtual clock on by the length.
  virtual void pause(double length_s) = 0;
  // Seconds since midnight, 0 <= t < seconds_per_day.
  virtual double clock_s() = 0;
  // Sounds the short warning tone; returns when beep_length_s has passed, like a pause.
  virtual void beep() = 0;
  // Starts the notes in the background, queued behind a tune that still sounds; returns at
  // once.
  virtual void play_tune(const std::vector<Note>& notes) = 0;
  // Says which keys the key wait that starts now takes, before its first read_key, so that
  // the keys can be offered on the screen to tap; a tapped key then comes out of read_key as
  // if it had been typed. Called at every key wait, also when the keys are the same again.
  virtual void set_accepted_keys(const AcceptedKeys& keys) { (void)keys; }
  // While read-aloud is on: speaks the text (UTF-8), queued behind what is still being said,
  // and returns true at once; a key the student presses cuts the speech short. False when
  // read-aloud is off (nothing is said). Whether a voice is heard is the speech service's
  // affair: read-aloud stays on without one.
  virtual bool say(std::string_view text) {
    (void)text;
    return false;
  }
};

}  // namespace drillkit
