/*
 * Stands between a program and its platform: keys come in, and screen, sound and speech go out,
 * with events logged on the way. Scripted keys are used up before the platform is asked for one.
 * Drawing only changes screen_; the platform gets the picture when the machine is about to wait,
 * sleep or beep, and only if the screen's generation has moved since the last time.
 */
#include "drillkit/machine.h"

#include "drillkit/key_notation.h"
#include "drillkit/screen_text.h"
#include "drillkit/spoken_text.h"
#include "drillkit/tune.h"

namespace drillkit {

Machine::Machine(Platform& platform, std::vector<std::string> script_keys, EventLog events)
    : platform_(platform),
      script_(script_keys.begin(), script_keys.end()),
      events_(std::move(events)) {
  // The callback holds this object's address, so the Machine must stay where it was built while
  // its screen is in use.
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

std::string Machine::wait_key(const AcceptedKeys& accepts) {
  log("accepts", accepts.notation());
  platform_.set_accepted_keys(accepts);
  for (;;) {
    std::string key = read_key();
    if (!key.empty()) return key;
    // Reached only when no key is ready, so keys already queued are taken without presenting the
    // screen between them.
    before_waiting();
    platform_.wait_for_key();
  }
}

void Machine::present_if_changed() {
  if (screen_.generation() == presented_) return;
  platform_.present(screen_);
  presented_ = screen_.generation();
}

void Machine::before_waiting() {
  present_if_changed();
  if (when_idle) when_idle();
}

void Machine::sleep_for(double length_s) {
  before_waiting();
  platform_.pause(length_s);
}

// Empties both sources in the order read_key would have used them, but logs none of the keys.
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

void Machine::say(std::string_view text) {
  const std::string spoken = cp437_to_utf8(spoken_text(text));
  if (spoken.empty()) return;
  // Logged only when the platform reports that it took the text.
  if (platform_.say(spoken)) log("say", spoken);
}

void Machine::say_rows(int first_row, int last_row) {
  for (int row = first_row; row <= last_row; ++row) say(row_codes(screen_, row));
}

void Machine::stop() {
  // Logged before the call, since nothing after throw_stop can be counted on to run.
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
