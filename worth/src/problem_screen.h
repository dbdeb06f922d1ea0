#pragma once
// The problem screen: the statement framed at the top, the expression underlined, the work
// box and the work line inside it. Everything from text row 8 down is drawn afresh.

#include "drillkit/lesson.h"
#include "drillkit/screen.h"
#include "substitution_problem.h"

namespace worth {

// Three nested one-pixel frames in colours 1, 2 and 3 around a statement of `length`
// characters that starts in `start_column` of the statement row.
void frame_problem_text(drillkit::Screen& screen, int length, int start_column);
// A two-pixel bar in colour 2 under the expression, which starts 9 characters into the
// statement.
void underline_expression(drillkit::Screen& screen, int expression_length, int start_column);
// A box three pixels thick in colour 2: around rows 14 to 18 for the options that work the
// steps (1 to 3), around rows 13 to 15 for the answer test (option 4).
void draw_work_box(drillkit::Screen& screen, int option);

// Clears from row 8 and lays out the screen of `problem` for lesson.state.option.
void show_substitution_problem(drillkit::Lesson& lesson, const SubstitutionProblem& problem);

}  // namespace worth
