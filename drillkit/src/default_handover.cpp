/*
 * Builds a hand-over record with the texts, pictures and score marks that are the same for every
 * student, leaving the student's names as HandOver sets them. The text lists are filled from entry
 * 1, so entry 0 stays unset here. set_option_names also works on a record already in use, to
 * change it over to another tutor.
 */
#include "drillkit/default_handover.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace drillkit {
namespace {

// The launcher's frame, continue prompt and results banner, made by tools/launcher_pictures.
#include "launcher_pictures.inc"

// The first five are followed by ", <first name>!"; the sixth stands alone.
constexpr std::array<std::string_view, 6> praise = {"Well done",      "That's right",
                                                    "Great thinking", "Excellent work",
                                                    "Nicely done",    "Exactly right!"};

constexpr std::array<std::string_view, 4> next_steps = {
    "Do another set of problems", "Go back to the menu", "Change to a new student",
    "Stop for today"};

// Keeps the room's size: words beyond it are cut off and the rest is zeroed. The hand-over encoder
// relies on such zeros when it trims a picture's tail.
void put_picture(StoredPicture& room, std::span<const std::int16_t> words) {
  std::fill(room.begin(), room.end(), std::int16_t{0});
  std::copy_n(words.begin(), std::min(words.size(), room.size()), room.begin());
}

}  // namespace

void set_option_names(HandOver& record, Tutor tutor) {
  // Cleared first, so that a tutor with fewer names keeps none of the former tutor's.
  record.option_names.fill({});
  const auto& names = tutor_identity(tutor).option_names;
  // The first empty name ends the list; names[0] goes to entry 1.
  for (std::size_t i = 0; i < names.size() && !names[i].empty(); ++i) {
    record.option_names[i + 1] = names[i];
  }
}

HandOver default_handover(Tutor tutor) {
  HandOver record;
  set_option_names(record, tutor);
  for (std::size_t i = 1; i <= 4; ++i) record.choice_labels[i] = std::to_string(i);
  for (std::size_t i = 0; i < praise.size(); ++i) record.praise_words[i + 1] = praise[i];
  for (std::size_t i = 0; i < next_steps.size(); ++i) {
    record.next_step_names[i + 1] = next_steps[i];
  }
  put_picture(record.frame_picture, launcher_frame_words);
  put_picture(record.prompt_picture, launcher_prompt_words);
  put_picture(record.results_picture, launcher_results_words);
  // The row is the tutor's program number, not its place in the registry. Level 0 is left as it
  // was.
  for (const TutorIdentity& identity : tutor_registry) {
    for (int level = 1; level <= 2; ++level) {
      record.score_table[identity.program_number][level][item_status] = status_not_tried;
    }
  }
  return record;
}

}  // namespace drillkit
