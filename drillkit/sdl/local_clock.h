#pragma once
// The time of day from the system clock.

#include <chrono>

namespace drillkit {

// Seconds since the local midnight of `now`, 0 <= t < 86400, to the clock's resolution.
double seconds_since_local_midnight(std::chrono::system_clock::time_point now);

}  // namespace drillkit
