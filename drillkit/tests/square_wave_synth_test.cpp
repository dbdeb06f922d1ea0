/*
 * Renders tunes and beeps into sample buffers and measures the result instead of comparing
 * waveforms. parse_tune makes the notes, the synth renders them, and stretches_of cuts the samples
 * into sounding and silent runs whose lengths and periods are then checked. A run's length is
 * exact to the sample, while its period count may be off by one, since a note can end in
 * mid-period.
 */
#include "drillkit/square_wave_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace drillkit {
namespace {

constexpr int rate = 44100;
// Two voices together reach 16000, which still fits in 16 bits, so the sum of a tune and a beep
// can be tested exactly.
constexpr std::int16_t amplitude = 8000;

// A run of samples that are all silent, or that all sound (+-amplitude, never 0).
struct Stretch {
  bool sounding = false;
  std::int64_t samples = 0;
  int periods = 0;  // square-wave periods begun: the turns from low (or silence) to high
};

std::vector<Stretch> stretches_of(const std::vector<std::int16_t>& samples) {
  std::vector<Stretch> result;
  // Starting from silence lets a first high sample count as the beginning of a period. For 0,
  // 8000, 8000, -8000, 8000 the count is 2.
  std::int16_t previous = 0;
  for (const std::int16_t sample : samples) {
    const bool sounding = sample != 0;
    if (result.empty() || result.back().sounding != sounding) result.push_back({sounding});
    // Taken only after the push_back above, which may move the vector's elements and would leave
    // an earlier reference dangling.
    Stretch& stretch = result.back();
    ++stretch.samples;
    if (sample > 0 && previous <= 0) ++stretch.periods;
    previous = sample;
  }
  return result;
}

std::vector<std::int16_t> render(SquareWaveSynth& synth, std::int64_t count) {
  // The fill value 1 is neither silence nor a level of the synth, so samples that render left
  // unwritten would show up in the checks.
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count), 1);
  synth.render(samples);
  return samples;
}

std::int64_t samples_of(double seconds) {
  return std::llround(seconds * rate);
}

// The stretches a note gives: 7/8 of its length sounding, the last 1/8 silent.
void expect_note(const Stretch& sound, const Stretch& gap, const Note& note) {
  EXPECT_TRUE(sound.sounding);
  // At 2/15 s a note is 5880 samples: 5145 sounding and 735 silent. The gap is checked through the
  // sum, so rounding cannot make notes drift apart.
  EXPECT_EQ(sound.samples, samples_of(note.length_s * 7 / 8));
  EXPECT_NEAR(sound.periods, note.frequency_hz * note.length_s * 7 / 8, 1.0);
  EXPECT_FALSE(gap.sounding);
  EXPECT_EQ(sound.samples + gap.samples, samples_of(note.length_s));
}

TEST(SquareWaveSynth, PlaysEachNoteForSevenEighthsOfItsLength) {
  SquareWaveSynth synth{rate, amplitude};
  const std::vector<Note> notes = parse_tune("mb L15 n45n15n15");
  synth.add_notes(notes);
  const std::vector<std::int16_t> samples = render(synth, 3 * samples_of(2.0 / 15));

  for (const std::int16_t sample : samples) {
    ASSERT_TRUE(sample == 0 || sample == amplitude || sample == -amplitude) << sample;
  }
  const std::vector<Stretch> stretches = stretches_of(samples);
  // Three notes give a sound and a gap each. The last two have the same pitch, and only the gap
  // keeps them from running into one stretch.
  ASSERT_EQ(stretches.size(), 6u);
  for (std::size_t i = 0; i < notes.size(); ++i) {
    SCOPED_TRACE(i);
    expect_note(stretches[2 * i], stretches[2 * i + 1], notes[i]);
  }
  EXPECT_TRUE(synth.is_silent());
}

TEST(SquareWaveSynth, QueuesATuneBehindTheOneStillPlaying) {
  SquareWaveSynth synth{rate, amplitude};
  const std::vector<Note> first = parse_tune("mb l35 n45n40");
  const std::vector<Note> second = parse_tune("mb L30 n35");
  const std::int64_t total = 2 * samples_of(2.0 / 35) + samples_of(2.0 / 30);
  // These 441 samples end inside the first note, which sounds for 2205. Its stretch thus spans two
  // render calls and must come out whole, with the second tune waiting behind both notes of the
  // first.
  const std::int64_t before_second = samples_of(0.01);
  synth.add_notes(first);
  std::vector<std::int16_t> samples = render(synth, before_second);
  synth.add_notes(second);
  const std::vector<std::int16_t> rest = render(synth, total - before_second);
  samples.insert(samples.end(), rest.begin(), rest.end());
  EXPECT_TRUE(synth.is_silent());

  const std::vector<Stretch> stretches = stretches_of(samples);
  ASSERT_EQ(stretches.size(), 6u);
  expect_note(stretches[0], stretches[1], first[0]);
  expect_note(stretches[2], stretches[3], first[1]);
  expect_note(stretches[4], stretches[5], second[0]);
}

TEST(SquareWaveSynth, KeepsARestSilentForItsWholeLength) {
  SquareWaveSynth synth{rate, amplitude};
  synth.add_notes(parse_tune("l8 n37 n0 n37"));
  const std::vector<Stretch> stretches = stretches_of(render(synth, samples_of(0.75)));
  ASSERT_EQ(stretches.size(), 4u);
  // The first note's gap and the rest join into one silence: 11025 - 9647 + 11025 = 12403 samples.
  EXPECT_EQ(stretches[1].samples, samples_of(0.25) - samples_of(0.25 * 7 / 8) + samples_of(0.25));
}

TEST(SquareWaveSynth, SoundsTheBeepAtOnceOverATune) {
  SquareWaveSynth synth{rate, amplitude};
  synth.add_notes(parse_tune("l4 n37"));
  synth.start_beep(800, 0.25);
  const std::vector<std::int16_t> samples = render(synth, samples_of(0.25));
  // Where both voices sound the levels add up; where they cancel the sample is 0.
  bool both_high = false;
  for (const std::int16_t sample : samples) both_high = both_high || sample == 2 * amplitude;
  EXPECT_TRUE(both_high);
  EXPECT_FALSE(synth.is_silent());  // the tune's note lasts 0.5 s

  SquareWaveSynth beep_only{rate, amplitude};
  beep_only.start_beep(800, 0.25);
  // Unlike a note, a beep sounds for its full length with no gap of its own: 11025 samples of
  // sound, and the remaining 2205 are silent.
  const std::vector<Stretch> stretches = stretches_of(render(beep_only, samples_of(0.3)));
  ASSERT_EQ(stretches.size(), 2u);
  EXPECT_EQ(stretches[0].samples, samples_of(0.25));
  EXPECT_NEAR(stretches[0].periods, 800 * 0.25, 1.0);
  EXPECT_TRUE(beep_only.is_silent());
}

TEST(SquareWaveSynth, IsSilentWithNothingQueued) {
  SquareWaveSynth synth{rate, amplitude};
  EXPECT_TRUE(synth.is_silent());
  const std::vector<Stretch> stretches = stretches_of(render(synth, 512));
  ASSERT_EQ(stretches.size(), 1u);
  EXPECT_FALSE(stretches[0].sounding);
}

}  // namespace
}  // namespace drillkit
