#pragma once
// Square-wave tones as audio samples: a queue of tune notes and a beep voice on top.
// Pure computation; the sound device's callback asks it for samples (under its own lock).

#include <cstdint>
#include <deque>
#include <span>

#include "drillkit/tune.h"

namespace drillkit {

class SquareWaveSynth {
 public:
  SquareWaveSynth(int sample_rate, std::int16_t amplitude);

  // Appends the notes behind those still queued: each sounds for 7/8 of its length and is
  // silent for the last 1/8; a note of frequency 0 is silent throughout.
  void add_notes(std::span<const Note> notes);
  // Sounds a tone at once, over the tune if one is playing.
  void start_beep(double frequency_hz, double length_s);
  // The next samples (mono); silence once nothing is left to play.
  void render(std::span<std::int16_t> samples);
  bool is_silent() const { return tune_.is_idle() && beep_.is_idle(); }

 private:
  struct Tone {
    double frequency_hz = 0;  // 0: silence
    std::int64_t samples = 0;
  };

  // One square-wave voice playing its tones one after another.
  class Voice {
   public:
    void add(Tone tone);
    void clear();
    bool is_idle() const { return tones_.empty(); }
    // +1, -1 or 0 for the next sample, advancing the voice by one sample.
    int next_level(int sample_rate);

   private:
    std::deque<Tone> tones_;
    std::int64_t played_ = 0;  // samples of the front tone already played
    double phase_ = 0;         // position within the current period, 0 <= phase < 1
  };

  std::int64_t samples_of(double seconds) const;

  int sample_rate_;
  std::int16_t amplitude_;
  Voice tune_;
  Voice beep_;
};

}  // namespace drillkit
