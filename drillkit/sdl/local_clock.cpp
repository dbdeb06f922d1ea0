/*
 * Converts a system clock time to local seconds since midnight, keeping the fraction that
 * localtime_r cannot carry.
 */
#include "local_clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "drillkit/headless_platform.h"

namespace drillkit {

double seconds_since_local_midnight(std::chrono::system_clock::time_point now) {
  // Rounds down, not towards zero, so the fraction is never negative, even before 1970.
  const auto whole = std::chrono::floor<std::chrono::seconds>(now);
  const std::time_t time = static_cast<std::time_t>(whole.time_since_epoch().count());
  std::tm local{};
  localtime_r(&time, &local);
  const double fraction = std::chrono::duration<double>(now - whole).count();
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
  // A leap second (tm_sec 60) must not reach the next day.
  return std::min(seconds, std::nextafter(seconds_per_day, 0.0));
}

}  // namespace drillkit
