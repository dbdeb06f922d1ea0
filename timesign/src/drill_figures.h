#pragma once
// The counter picture and the fixed figures of the problem screen.

#include "drillkit/random.h"
#include "drillkit/screen.h"
#include "mul_div_problem.h"

namespace timesign {

// Column numbers in row 8, then unsigned_a rows of unsigned_b counters from row 10, all of
// one symbol (code page 437 characters 1 to 6) drawn afresh. Moves the text cursor.
void draw_counters(drillkit::Screen& screen, drillkit::Random& random,
                   const MulDivProblem& problem);
// The frame, three pixels thick, around the counter area.
void draw_counter_frame(drillkit::Screen& screen);
// Three nested frames (colours 1 to 3, outermost last) around the problem in row 13.
void draw_problem_box(drillkit::Screen& screen);
// The long-division bar with its left end at (x, y), joined to the bracket below.
void draw_division_bar(drillkit::Screen& screen, int x, int y);

}  // namespace timesign
