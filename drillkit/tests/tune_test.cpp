#include "drillkit/tune.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drillkit {
namespace {

constexpr double hz_tolerance = 0.005;  // frequencies are given to two decimals

TEST(NoteFrequency, MatchesTheEqualTemperedScale) {
  struct Case {
    int note;
    double hz;
  };
  for (const Case& c : std::vector<Case>{{37, 261.63},
                                         {15, 73.42},
                                         {35, 233.08},
                                         {40, 311.13},
                                         {45, 415.30},
                                         {49, 523.25},
                                         {1, 32.70},
                                         {84, 3951.07}}) {
    EXPECT_NEAR(note_frequency_hz(c.note), c.hz, hz_tolerance) << "note " << c.note;
  }
}

TEST(NoteFrequency, IsZeroForARestAndOutsideTheScale) {
  EXPECT_EQ(note_frequency_hz(0), 0);
  EXPECT_EQ(note_frequency_hz(-1), 0);
  EXPECT_EQ(note_frequency_hz(85), 0);
}

struct ExpectedNote {
  int note;
  double length_s;
};

struct TuneCase {
  std::string tune;
  std::vector<ExpectedNote> notes;
};

class ParseTune : public testing::TestWithParam<TuneCase> {};

TEST_P(ParseTune, GivesTheNotesAndLengths) {
  const TuneCase& c = GetParam();
  const std::vector<Note> notes = parse_tune(c.tune);
  ASSERT_EQ(notes.size(), c.notes.size());
  for (std::size_t i = 0; i < notes.size(); ++i) {
    EXPECT_NEAR(notes[i].frequency_hz, note_frequency_hz(c.notes[i].note), 1e-9) << "note " << i;
    EXPECT_NEAR(notes[i].length_s, c.notes[i].length_s, 1e-9) << "note " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tunes, ParseTune,
    testing::Values(
        // The three tunes the tutors play.
        TuneCase{"mb L15 n45n15n15", {{45, 2.0 / 15}, {15, 2.0 / 15}, {15, 2.0 / 15}}},
        TuneCase{"mb l35 n45n40", {{45, 2.0 / 35}, {40, 2.0 / 35}}},
        TuneCase{"mb L30 n35n40n45", {{35, 2.0 / 30}, {40, 2.0 / 30}, {45, 2.0 / 30}}},
        // Either case, blanks anywhere, even inside a number.
        TuneCase{"MB L15 N45N15N15", {{45, 2.0 / 15}, {15, 2.0 / 15}, {15, 2.0 / 15}}},
        TuneCase{" m b  l 3 5 n 4 5 ", {{45, 2.0 / 35}}},
        // A quarter note before any L; a later L changes only the notes after it.
        TuneCase{"n37", {{37, 0.5}}}, TuneCase{"n37 l8 n37 n0", {{37, 0.5}, {37, 0.25}, {0, 0.25}}},
        // Commands outside the subset, and notes or lengths out of range, are skipped.
        TuneCase{"t200 o3 n37", {{37, 0.5}}},
        TuneCase{"n85 n37 l0 n37 l65 n37 l", {{37, 0.5}, {37, 0.5}, {37, 0.5}}}, TuneCase{"", {}},
        TuneCase{"mb", {}}));

}  // namespace
}  // namespace drillkit
