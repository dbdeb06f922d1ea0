#pragma once
// The headless twin: no window and no sound device, a virtual clock that moves only when
// the program waits, and no keys but the scripted ones (which Machine holds).

#include <cstdint>

#include "drillkit/platform.h"

namespace drillkit {

// The clock counts whole microseconds, so that a pause lands exactly on its end and the
// same start always gives the same readings.
enum class ReadAloud { off, on };

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(double start_clock_s = 36000, ReadAloud read_aloud = ReadAloud::off);

  void present(const Screen&) override {}
  std::string read_key() override { return {}; }
  // No key will ever arrive but the scripted ones, which the Machine holds: waiting for one
  // ends the run.
  void wait_for_key() override { throw_out_of_keys(); }
  void pause(double length_s) override { advance(length_s); }
  double clock_s() override { return static_cast<double>(clock_us_) / 1e6; }
  void beep() override { advance(beep_length_s); }
  void play_tune(const std::vector<Note>&) override {}
  // There is no voice; with read-aloud on the texts go to the events all the same.
  bool say(std::string_view) override { return read_aloud_ == ReadAloud::on; }

 private:
  void advance(double seconds);
  std::int64_t clock_us_;
  ReadAloud read_aloud_;
};

}  // namespace drillkit
