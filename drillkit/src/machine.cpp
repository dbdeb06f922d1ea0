#include "drillkit/machine.h"

#include "drillkit/headless_platform.h"
#include "drillkit/key_notation.h"
#include "drillkit/tune.h"

namespace drillkit {

Machine::Machine(Platform& platform, std::vector<std::string> script_keys, EventLog events)
    : platform_(platform),
      script_(script_keys.begin(), script_keys.end()),
      events_(std::move(events)) {
  screen_.on_bell = [this] { beep(); };
}

std::string Machine::read_key() {
  std::string key;
  if (!script_.empty()) {
    key = std::move(script_.front());
    script_.pop_front();
  } else {
    key = platform_.read_key();
  }
  if (!key.empty()) log("key", key_to_notation(key));
  return key;
}

std::string Machine::wait_key() {
  for (;;) {
    std::string key = read_key();
    if (!key.empty()) return key;
    wait_for_input(wait_forever);
  }
}

void Machine::present_if_changed() {
  if (screen_.generation() == presented_) return;
  platform_.present(screen_);
  presented_ = screen_.generation();
}

void Machine::wait_for_input(double timeout_s) {
  present_if_changed();
  if (when_idle) when_idle();
  platform_.wait_for_input(timeout_s);
}

void Machine::sleep_for(double length_s) {
  // Counts the time passed rather than comparing with an end reading, so that a pause
  // running through midnight (where the clock starts again from 0) ends on time.
  // A microsecond short counts as done: below what any clock here can tell apart.
  constexpr double tolerance_s = 1e-6;
  double last = clock_s();
  double passed = 0;
  while (passed < length_s - tolerance_s) {
    wait_for_input(length_s - passed);
    double now = clock_s();
    passed += now >= last ? now - last : now + seconds_per_day - last;
    last = now;
  }
}

std::vector<std::string> Machine::take_unread_keys() {
  std::vector<std::string> keys(script_.begin(), script_.end());
  script_.clear();
  for (std::string key = platform_.read_key(); !key.empty(); key = platform_.read_key())
    keys.push_back(std::move(key));
  return keys;
}

void Machine::beep() {
  log("beep");
  present_if_changed();
  platform_.beep();
}

void Machine::play_tune(std::string_view tune) {
  log("tune", tune);
  platform_.play_tune(parse_tune(tune));
}

void Machine::stop() {
  log("stop");
  throw_stop();
}

void Machine::hand_to(std::string_view program) {
  log("start", program);
  throw_hand_over(program);
}

void Machine::stop_with_message(std::string_view message) {
  log("message", message);
  throw_stop_message(message);
}

void Machine::log(std::string_view event, std::string_view argument) {
  events_.write(clock_s(), event, argument);
}

}  // namespace drillkit
