// Praise after a right answer, and the two short tunes.
#include <cmath>

#include "drillkit/lesson.h"

namespace drillkit {

void Lesson::praise_student() {
  if (state.option >= profile.counted_option_from) state.right_count += 1;
  float r = machine.random().next();
  // The draw is below 1, so i runs from 1 to 6: 0.5 gives 4 and 0.99 gives 6. The sixth phrase
  // stands without the student's name.
  int i = static_cast<int>(std::floor(6 * r)) + 1;
  std::string text = handover.praise_words[i];
  if (i <= 5) text += ", " + handover.first_name + "!";
  // The count is raised before this test, so counts of 3, 6 and 9 bring praise; after other counts
  // the screen stays untouched and the pause is skipped too.
  if (profile.praise_every_third_in_option_4 && state.option == 4 &&
      std::fmod(state.right_count, 3.0f) != 0)
    return;
  clear_from_row(profile.praise_clear_row);
  print_centered(state.option == 4 && profile.praise_row_option_4 ? *profile.praise_row_option_4
                                                                  : profile.praise_row,
                 text);
  say(text);
  if (profile.pause_after_praise) pause();
}

void Lesson::miss_tune() {
  machine.play_tune("mb L15 n45n15n15");
}

void Lesson::step_tune() {
  machine.play_tune("mb l35 n45n40");
}

}  // namespace drillkit
