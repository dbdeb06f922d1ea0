#pragma once
// The tutors as the launcher lists them, in the registry's order, with the student's progress
// in each.

#include "drillkit/handover.h"
#include "drillkit/screen.h"

namespace menu {

// Prints the numbered tutors from `first_row` down, each with its progress from the score
// table's statuses; returns the first row below the list.
int show_tutor_list(drillkit::Screen& screen, const drillkit::ScoreTable& scores, int first_row);

}  // namespace menu
