#pragma once
// HandOver: the record that the launcher and the tutors pass to each other.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "drillkit/stored_picture.h"

namespace drillkit {

// Signed 16-bit values by program (1 numline, 2 timesign, 3 worth, 4 balance), level and
// item (1 tries, 2 right answers, 5 status); index 0 exists in every dimension.
inline constexpr int score_programs = 5, score_levels = 6, score_items = 6;
using ScoreTable =
    std::array<std::array<std::array<std::int16_t, score_items>, score_levels>, score_programs>;
inline constexpr int item_tries = 1, item_right = 2, item_status = 5;
inline constexpr std::int16_t status_passed = 1, status_tried = 2, status_not_tried = 3;

// Room, in words, of each picture field.
inline constexpr std::size_t frame_picture_room = 2752;
inline constexpr std::size_t prompt_picture_room = 701;
inline constexpr std::size_t title_picture_room = 1201;
inline constexpr std::size_t results_picture_room = 2752;

struct HandOver {
  std::string first_name;  // code page 437 texts throughout
  std::string last_name;
  std::array<std::string, 10> option_names;
  std::array<std::string, 10> choice_labels;
  std::array<std::string, 7> praise_words;
  std::array<std::string, 5> next_step_names;
  // Each picture holds its whole room; the picture itself fills its first words.
  StoredPicture frame_picture = StoredPicture(frame_picture_room);
  StoredPicture prompt_picture = StoredPicture(prompt_picture_room);
  StoredPicture title_picture = StoredPicture(title_picture_room);
  StoredPicture results_picture = StoredPicture(results_picture_room);
  ScoreTable score_table{};

  bool operator==(const HandOver&) const = default;
};

}  // namespace drillkit
