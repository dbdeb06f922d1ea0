// The tune parser: every note of any text is a rest or a note of the scale, with a length
// that the tune language can give, and no note comes without its command.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drillkit/tune.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view tune(reinterpret_cast<const char*>(data), size);
  const auto notes = drillkit::parse_tune(tune);
  const double lowest_hz = drillkit::note_frequency_hz(drillkit::lowest_note);
  const double highest_hz = drillkit::note_frequency_hz(drillkit::highest_note);
  for (const drillkit::Note& note : notes) {
    FUZZ_CHECK(note.frequency_hz == 0 ||
               (note.frequency_hz >= lowest_hz && note.frequency_hz <= highest_hz));
    FUZZ_CHECK(std::isfinite(note.length_s));
    FUZZ_CHECK(note.length_s >= drillkit::shortest_note_s &&
               note.length_s <= drillkit::whole_note_s);
  }
  const auto note_commands =
      std::count_if(tune.begin(), tune.end(), [](char c) { return c == 'N' || c == 'n'; });
  FUZZ_CHECK(notes.size() <= static_cast<std::size_t>(note_commands));
  return 0;
}
