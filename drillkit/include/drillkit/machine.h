#pragma once
// What the framework and the drills talk to: the screen, keys, sound, clock and random
// stream, over a Platform. Logs every event and keeps the scripted keys.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "drillkit/accepted_keys.h"
#include "drillkit/event_log.h"
#include "drillkit/platform.h"
#include "drillkit/program_end.h"
#include "drillkit/random.h"
#include "drillkit/screen.h"

namespace drillkit {

class Machine {
 public:
  Machine(Platform& platform, std::vector<std::string> script_keys = {}, EventLog events = {});
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Random& random() { return random_; }

  // The next key without waiting ("" when none): first the scripted keys, then the real ones.
  std::string read_key();
  // Logs what the wait takes and tells the platform, presents the screen if it changed, runs
  // when_idle, sleeps until a key is there and returns it; never empty. The key may be one
  // that `accepts` does not name: the caller decides what to do with it.
  std::string wait_key(const AcceptedKeys& accepts);
  // Seconds since midnight.
  double clock_s() { return platform_.clock_s(); }
  // Presents the screen if it changed, runs when_idle, then sleeps for `length_s` seconds, on
  // time across midnight; keys typed meanwhile stay buffered and are read afterwards, in order.
  void sleep_for(double length_s);
  // Work that must not hold up what the student sees (the answer history's writes): it runs
  // each time the drawn screen is up and the program is about to wait.
  std::function<void()> when_idle;
  // Presents the screen now if it changed: for a notice shown while the program waits for
  // something other than the student (another program's lock on the class file).
  void show() { present_if_changed(); }

  void beep();
  void play_tune(std::string_view tune);
  // Reads the text (code page 437, as the screen shows it) aloud, as spoken_text words it,
  // while read-aloud is on, and logs it as a `say` event; never waits.
  void say(std::string_view text);
  // Reads the rows from `first_row` to `last_row` aloud as they stand on the screen, each
  // row a text of its own (blank rows say nothing).
  void say_rows(int first_row, int last_row);

  // Log the ending and end the program (they throw ProgramEnd, which the main catches).
  [[noreturn]] void stop();
  [[noreturn]] void hand_to(std::string_view program);
  [[noreturn]] void stop_with_message(std::string_view message);

  // The keys not read yet, to pass on to the next program: the scripted ones, then those
  // the student has typed meanwhile (so that none is lost while the next one starts).
  std::vector<std::string> take_unread_keys();
  // The scripted keys not read yet, left as they are: what the next program will be passed,
  // but for keys typed meanwhile.
  std::vector<std::string> unread_script_keys() const { return {script_.begin(), script_.end()}; }
  EventLog& events() { return events_; }
  void log(std::string_view event, std::string_view argument = {});

 private:
  void present_if_changed();
  void before_waiting();

  Platform& platform_;
  Screen screen_;
  Random random_;
  std::deque<std::string> script_;
  EventLog events_;
  std::uint64_t presented_ = ~std::uint64_t{0};
};

}  // namespace drillkit
