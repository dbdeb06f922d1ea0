#pragma once
// Everything in which the four tutors' copies of the framework differ, as data.
// The four profiles stand side by side in tutor_profiles.cpp; who each tutor is (name,
// program number, option names) is in the registry of tutor.h.

#include <optional>
#include <string_view>
#include <vector>

#include "drillkit/screen.h"
#include "drillkit/tutor.h"

namespace drillkit {

// Steps of a tutor's start-up, in the tutor's own order. (The names need no step: the
// lesson reads them from the record where they are used. The text-mode requests of the old
// screens have no effect on this one.)
enum class StartupStep {
  seed_random,
  load_fixed_material,  // the drill's own texts (sign sentences, diagnosis texts)
  load_images,
};

enum class ScoredWhen { right_count_positive, option_at_least_3 };

struct TextPlace {
  int row = 1;
  int column = 1;
};

struct PixelPoint {
  int x = 0;
  int y = 0;
};

// How load_images fills title_picture from the built-in list.
struct TitleLayout {
  int x1, y1, x2, y2;              // rectangle whose size the picture takes
  bool list_from_start;            // false: the words follow the drill's fixed texts
  std::optional<int> height_word;  // word 1 when the list does not carry it
  int zero_words_before;           // zero words between word 1 and the list's words
  int list_words;                  // how many words the list gives
  int words_filled;                // last word written (zeros after the list)
  PixelPoint place;                // where draw_frame puts its top-left corner
  CopyMode mode;
};

struct TutorProfile {
  Tutor tutor;
  // record_result's level: 1, or 2 for the option that counts as level 2 (0: none).
  int level_2_option;
  ScoredWhen scored_when;
  int counted_option_from;  // praise_student counts right answers from this option on
  std::vector<StartupStep> startup;
  bool reseed_on_restart;  // seeds the random stream before looking at `restarting`

  // Option menu and results (text places).
  int menu_clear_row;
  TextPlace heading;
  TextPlace first_option;
  TextPlace option_prompt;
  std::string_view option_prompt_end;  // after "Your choice? (1-K)"
  TextPlace count_prompt;
  int score_width;
  int score_column;
  bool second_title_draw;         // draws the title again in replace mode after the frame
  bool clear_before_next_choice;  // clears from row 8 before acting on a what-next choice

  // Prompts and timing.
  int clear_floor_y;                       // clear_from_row never clears above this pixel row
  bool range_reader_beeps;                 // read_key_in_range reads digits, beeping at the rest
  float pause_s;                           // a plain pause's length
  bool pause_takes_held_length;            // a length the drill holds replaces the next pause's
  std::optional<float> pause_short_s;      // pause_short's length (worth and balance)
  std::string_view continue_tune;          // played by continue_prompt in options 1 and 2
  std::optional<int> clear_after_run_row;  // the framework's loop clears here before results

  // Praise.
  int praise_clear_row;
  int praise_row;
  std::optional<int> praise_row_option_4;
  bool praise_every_third_in_option_4;
  bool pause_after_praise;

  TitleLayout title;
};

const TutorProfile& tutor_profile(Tutor tutor);

}  // namespace drillkit
