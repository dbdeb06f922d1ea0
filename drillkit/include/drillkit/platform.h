#pragma once
// The one seam between the framework and the machine it runs on: a window with real sound
// and keys (drillkit_sdl), or the headless twin with a virtual clock.

#include <string>
#include <vector>

#include "drillkit/program_end.h"
#include "drillkit/tune.h"

namespace drillkit {

class Screen;

inline constexpr double wait_forever = -1;

class Platform {
 public:
  virtual ~Platform() = default;

  // Shows the screen; called when it has changed and the program is about to wait.
  virtual void present(const Screen& screen) = 0;
  // The next key the student typed, or empty when none is waiting: one character, or two
  // for an extended key (code 0, then the scan code). Never waits.
  virtual std::string read_key() = 0;
  // Sleeps until new input arrives or `timeout_s` seconds pass (wait_forever: input only).
  // Headless: moves the virtual clock on by the timeout; waiting forever with no key to come
  // ends the program with throw_out_of_keys(). Closing the window: throw_window_closed().
  virtual void wait_for_input(double timeout_s) = 0;
  // Seconds since midnight, 0 <= t < 86400.
  virtual double clock_s() = 0;
  // The short warning tone; returns when it has ended.
  virtual void beep() = 0;
  // Starts the notes in the background, queued behind a tune that still sounds.
  virtual void play_tune(const std::vector<Note>& notes) = 0;
};

}  // namespace drillkit
