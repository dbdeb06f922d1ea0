#pragma once
// The headless twin: no window and no sound device, a virtual clock that moves only when
// the program waits, and no keys but the scripted ones (which Machine holds).

#include <cstdint>

#include "drillkit/platform.h"

namespace drillkit {

inline constexpr double beep_length_s = 0.25;
inline constexpr double seconds_per_day = 86400;

// The clock counts whole microseconds, so that a pause lands exactly on its end and the
// same start always gives the same readings.
class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(double start_clock_s = 36000);

  void present(const Screen&) override { ++presents_; }
  std::string read_key() override { return {}; }
  void wait_for_input(double timeout_s) override;
  double clock_s() override { return static_cast<double>(clock_us_) / 1e6; }
  void beep() override { advance(beep_length_s); }
  void play_tune(const std::vector<Note>&) override {}

  int presents() const { return presents_; }

 private:
  void advance(double seconds);
  std::int64_t clock_us_;
  int presents_ = 0;
};

}  // namespace drillkit
