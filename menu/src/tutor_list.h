#pragma once
// The tutors as the launcher lists them, with the student's progress in each.

#include <array>
#include <cstdint>
#include <string_view>

#include "drillkit/handover.h"
#include "drillkit/screen.h"
#include "drillkit/tutor.h"

namespace menu {

struct TutorEntry {
  drillkit::Tutor tutor;
  std::string_view topic;
  // What the student's level 1 and level 2 results are for, each shown on a row of its own;
  // none: the tutor records level 1 only, and its status stands on the topic's row.
  std::array<std::string_view, 2> level_names;
};

// In the order of the choice keys 1 to 4.
inline constexpr std::array<TutorEntry, 4> tutor_entries = {{
    {drillkit::Tutor::numline, "Adding and subtracting", {}},
    {drillkit::Tutor::timesign, "Multiplying and dividing", {}},
    {drillkit::Tutor::worth, "Evaluating expressions", {"step-by-step test", "answer-only test"}},
    {drillkit::Tutor::balance, "Solving equations", {"quiz with help", "test on your own"}},
}};

// Prints the numbered tutors from `first_row` down, each with its progress from the score
// table's statuses; returns the first row below the list.
int show_tutor_list(drillkit::Screen& screen, const drillkit::ScoreTable& scores, int first_row);

}  // namespace menu
