#include "drillkit/headless_platform.h"

#include <cmath>

namespace drillkit {

void HeadlessPlatform::wait_for_input(double timeout_s) {
  // No key will ever arrive but the scripted ones, which the Machine holds: waiting for
  // input with none left ends the run.
  if (timeout_s < 0) throw ProgramEnd{3};
  advance(timeout_s);
}

void HeadlessPlatform::advance(double seconds) {
  clock_s_ = std::fmod(clock_s_ + seconds, seconds_per_day);
}

}  // namespace drillkit
