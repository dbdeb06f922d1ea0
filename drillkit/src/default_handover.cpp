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

// One row per tutor: the names of its options, in the order of its option menu.
struct OptionNames {
  Tutor tutor;
  std::array<std::string_view, 4> names;  // an empty name ends the list
};
constexpr OptionNames option_names_by_tutor[] = {
    {Tutor::numline, {"Watch a worked example", "Practice on the number line", "Take a quiz", ""}},
    {Tutor::timesign, {"Watch a worked example", "Practice with counters", "Take a quiz", ""}},
    {Tutor::worth,
     {"Watch a worked example", "Practice step by step", "Step-by-step test", "Answer-only test"}},
    {Tutor::balance,
     {"Watch a worked example", "Practice step by step", "Quiz with help after a miss",
      "Test on your own"}},
};

// The first five are followed by ", <first name>!"; the sixth stands alone.
constexpr std::array<std::string_view, 6> praise = {"Well done",      "That's right",
                                                    "Great thinking", "Excellent work",
                                                    "Nicely done",    "Exactly right!"};

constexpr std::array<std::string_view, 4> next_steps = {
    "Do another set of problems", "Go back to the menu", "Change to a new student",
    "Stop for today"};

void put_picture(StoredPicture& room, std::span<const std::int16_t> words) {
  std::fill(room.begin(), room.end(), std::int16_t{0});
  std::copy_n(words.begin(), std::min(words.size(), room.size()), room.begin());
}

}  // namespace

void set_option_names(HandOver& record, Tutor tutor) {
  record.option_names.fill({});
  for (const OptionNames& row : option_names_by_tutor) {
    if (row.tutor != tutor) continue;
    for (std::size_t i = 0; i < row.names.size() && !row.names[i].empty(); ++i) {
      record.option_names[i + 1] = row.names[i];
    }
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
  for (int program = 1; program <= 4; ++program) {
    for (int level = 1; level <= 2; ++level) {
      record.score_table[program][level][item_status] = status_not_tried;
    }
  }
  return record;
}

}  // namespace drillkit
