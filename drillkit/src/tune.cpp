#include "drillkit/tune.h"

#include <cctype>
#include <cmath>
#include <optional>
#include <string>

namespace drillkit {
namespace {

constexpr int a440_note = 46;  // A above middle C (note 37)
constexpr int default_length = 4;

// Reads the tune text with blanks removed and letters upper-cased.
class TuneReader {
 public:
  explicit TuneReader(std::string_view tune) {
    for (char c : tune) {
      if (c != ' ' && c != '\t') {
        text_ += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      }
    }
  }
  bool done() const { return at_ >= text_.size(); }
  char next_letter() { return text_[at_++]; }
  // The digits that follow, or nothing when no digit follows.
  std::optional<int> number() {
    if (done() || !std::isdigit(static_cast<unsigned char>(text_[at_]))) return std::nullopt;
    int value = 0;
    while (!done() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
      if (value < 100000) value = value * 10 + (text_[at_] - '0');
      ++at_;
    }
    return value;
  }

 private:
  std::string text_;
  std::size_t at_ = 0;
};

}  // namespace

double note_frequency_hz(int n) {
  if (n < lowest_note || n > highest_note) return 0;
  return 440.0 * std::pow(2.0, (n - a440_note) / 12.0);
}

std::vector<Note> parse_tune(std::string_view tune) {
  std::vector<Note> notes;
  double length_s = whole_note_s / default_length;
  TuneReader reader{tune};
  while (!reader.done()) {
    const char command = reader.next_letter();
    if (command == 'M') {
      // MB, MF, MN, ML, MS: play mode and articulation; every tune plays in the background.
      if (!reader.done()) reader.next_letter();
      continue;
    }
    const std::optional<int> value = reader.number();
    if (command == 'L' && value && *value >= 1 && *value <= shortest_note_divisor) {
      length_s = whole_note_s / *value;
    } else if (command == 'N' && value && *value >= 0 && *value <= highest_note) {
      notes.push_back({note_frequency_hz(*value), length_s});
    }
  }
  return notes;
}

}  // namespace drillkit
