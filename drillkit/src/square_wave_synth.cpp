/*
 * Turns notes into 16-bit square-wave samples by mixing two queues of tones, a tune and a beep.
 * Notes become tones measured in samples, and render takes one level from each voice per sample,
 * so the position lives in the voices and carries over from one buffer to the next. Adding notes
 * extends the tune, while starting a beep replaces the one before.
 */
#include "drillkit/square_wave_synth.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace drillkit {

SquareWaveSynth::SquareWaveSynth(int sample_rate, std::int16_t amplitude)
    : sample_rate_(sample_rate), amplitude_(amplitude) {}

std::int64_t SquareWaveSynth::samples_of(double seconds) const {
  return std::max<std::int64_t>(0, std::llround(seconds * sample_rate_));
}

void SquareWaveSynth::add_notes(std::span<const Note> notes) {
  for (const Note& note : notes) {
    const std::int64_t whole = samples_of(note.length_s);
    // The last eighth is silent, which keeps equal notes apart: at 8000 samples a second, 0.5 s
    // gives 3500 sounding and 500 silent.
    const std::int64_t sounding = note.frequency_hz > 0 ? samples_of(note.length_s * 7 / 8) : 0;
    tune_.add({note.frequency_hz, sounding});
    // Subtracting keeps the total at `whole` despite rounding; a rest is all silence.
    tune_.add({0, whole - sounding});
  }
}

void SquareWaveSynth::start_beep(double frequency_hz, double length_s) {
  beep_.clear();
  beep_.add({frequency_hz, samples_of(length_s)});
}

void SquareWaveSynth::render(std::span<std::int16_t> samples) {
  // Two voices at full amplitude can add up to twice it; keep the sum within 16 bits.
  constexpr int limit = std::numeric_limits<std::int16_t>::max();
  for (std::int16_t& sample : samples) {
    const int level = tune_.next_level(sample_rate_) + beep_.next_level(sample_rate_);
    sample = static_cast<std::int16_t>(std::clamp(level * amplitude_, -limit, limit));
  }
}

void SquareWaveSynth::Voice::add(Tone tone) {
  // An empty tone would never end: next_level counts to 1 before it compares.
  if (tone.samples > 0) tones_.push_back(tone);
}

void SquareWaveSynth::Voice::clear() {
  tones_.clear();
  played_ = 0;
}

int SquareWaveSynth::Voice::next_level(int sample_rate) {
  if (tones_.empty()) return 0;
  const Tone& tone = tones_.front();
  if (played_ == 0) phase_ = 0;  // every tone starts at the beginning of a period
  int level = 0;
  if (tone.frequency_hz > 0) {
    level = phase_ < 0.5 ? 1 : -1;
    phase_ += tone.frequency_hz / sample_rate;
    // Keeps the fraction of a period, so the pitch does not drift.
    phase_ -= std::floor(phase_);
  }
  if (++played_ == tone.samples) {
    tones_.pop_front();
    played_ = 0;
  }
  return level;
}

}  // namespace drillkit
