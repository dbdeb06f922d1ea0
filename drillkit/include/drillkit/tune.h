#pragma once
// The subset of the PC music macro language that the tutors play: MB, L n, N n.

#include <string_view>
#include <vector>

namespace drillkit {

struct Note {
  double frequency_hz = 0;  // 0 is a rest
  double length_s = 0;      // the whole length; the note sounds for 7/8 of it
};

// Frequency of note n of the 84-note scale (note 37 is middle C, 261.63 Hz); 0 for n = 0.
double note_frequency_hz(int n);
// The notes of a tune text; letters in either case, blanks ignored, unknown commands skipped.
std::vector<Note> parse_tune(std::string_view tune);

}  // namespace drillkit
