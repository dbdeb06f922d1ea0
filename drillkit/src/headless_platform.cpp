#include "drillkit/headless_platform.h"

#include <algorithm>
#include <cmath>

namespace drillkit {

void HeadlessPlatform::wait_for_input(double timeout_s) {
  // No key will ever arrive but the scripted ones, which the Machine holds: waiting for
  // input with none left ends the run.
  if (timeout_s < 0) throw_out_of_keys();
  advance(timeout_s);
}

namespace {

constexpr std::int64_t microseconds_per_day = 86'400'000'000;

}  // namespace

HeadlessPlatform::HeadlessPlatform(double start_clock_s)
    : clock_us_(std::llround(start_clock_s * 1e6) % microseconds_per_day) {}

void HeadlessPlatform::advance(double seconds) {
  // At least one microsecond, so that every wait moves the clock on.
  std::int64_t step = std::max<std::int64_t>(1, std::llround(seconds * 1e6));
  clock_us_ = (clock_us_ + step) % microseconds_per_day;
}

}  // namespace drillkit
