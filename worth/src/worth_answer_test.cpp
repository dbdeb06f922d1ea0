/*
 * Takes one try at the result on the work line, scores it, then either praises or shows the right
 * value. The digits go after the equals sign that show_substitution_problem prints, so the problem
 * must be on the screen first.
 */
#include <string>

#include "working_steps.h"
#include "worth_options.h"

namespace worth {

namespace {

constexpr int answer_row = 14;
// The equals sign is in column 24 and a blank follows, so 38 is typed in columns 26 and 27.
constexpr int answer_column_before_first = 25;
constexpr int correct_answer_row = 18;
constexpr int correct_answer_column = 3;
// After a right answer the next pause, wherever it comes, is this short one.
constexpr float pause_after_right_answer_s = 1;

}  // namespace

void worth_answer_test(drillkit::Lesson& lesson, const SubstitutionProblem& problem) {
  const std::string digits = problem.result_digits();
  begin_history_problem(lesson, problem);
  const bool right = enter_number_once(lesson, answer_row, answer_column_before_first, digits);
  lesson.end_problem(right);
  if (right) {
    lesson.clear_from_row(instruction_row);
    lesson.praise_student();
    // This path does not pause itself, so the shorter length carries over to whichever routine
    // pauses next.
    lesson.hold_next_pause(pause_after_right_answer_s);
    return;
  }
  lesson.miss_tune();
  lesson.print_aloud(correct_answer_row, correct_answer_column,
                     "The correct answer is " + digits + ".");
  lesson.pause();
}

}  // namespace worth
