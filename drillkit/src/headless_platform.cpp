#include "drillkit/headless_platform.h"

#include <cmath>

namespace drillkit {

namespace {

constexpr std::int64_t microseconds_per_day = 86'400'000'000;

}  // namespace

HeadlessPlatform::HeadlessPlatform(double start_clock_s, ReadAloud read_aloud)
    : clock_us_(std::llround(start_clock_s * 1e6) % microseconds_per_day),
      read_aloud_(read_aloud) {}

void HeadlessPlatform::advance(double seconds) {
  // To the nearest microsecond; a zero or negative length leaves the clock where it is.
  const std::int64_t step = std::llround(seconds * 1e6);
  if (step > 0) clock_us_ = (clock_us_ + step) % microseconds_per_day;
}

}  // namespace drillkit
