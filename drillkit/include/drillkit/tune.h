#pragma once
// The subset of the PC music macro language that the tutors play: MB, L n, N n.

#include <string_view>
#include <vector>

namespace drillkit {

// The scale's notes, and the longest and shortest lengths a tune can set (L1 and L64).
inline constexpr int lowest_note = 1;
inline constexpr int highest_note = 84;
inline constexpr int shortest_note_divisor = 64;
inline constexpr double whole_note_s = 2.0;  // tempo 120: four quarter notes of 0.5 s
inline constexpr double shortest_note_s = whole_note_s / shortest_note_divisor;

struct Note {
  double frequency_hz = 0;  // 0 is a rest
  double length_s = 0;      // the whole length; the note sounds for 7/8 of it
};

// Frequency of note n of the 84-note scale (note 37 is middle C, 261.63 Hz); 0 for n = 0.
double note_frequency_hz(int n);
// The notes of a tune text; letters in either case, blanks ignored, unknown commands skipped.
std::vector<Note> parse_tune(std::string_view tune);

}  // namespace drillkit
