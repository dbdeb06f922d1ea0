// Option 2: the student answers the unsigned problem with the counters on screen, then the
// signed problem with the sign rule on screen.

#include <cmath>

#include "answer_entry.h"
#include "drill_figures.h"
#include "operation_steps.h"
#include "screen_places.h"
#include "spoken_problem.h"
#include "timesign_drill.h"

namespace timesign {

namespace {

// Expects an answer already found wrong. For a right answer of -12, a typed 12 earns the rule
// under both slips. For a right answer of 12, a typed -12 earns it only under sign_wrong.
bool earns_sign_rule(SignSlip slip, float answer, const MulDivProblem& problem) {
  switch (slip) {
    case SignSlip::minus_left_out:
      return answer == problem.unsigned_answer();
    case SignSlip::sign_wrong:
      return std::fabs(answer) == problem.unsigned_answer();
  }
  return false;
}

}  // namespace

// Asks two questions about problem_. The unsigned one leads only to praise or a correction; the
// signed one decides the result passed to end_problem.
drillkit::Continuation TimesignDrill::run_guided(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const OperationSteps& steps = steps_of(problem_.operation);
  begin_history_problem(lesson);
  draw_counters(screen, lesson.machine.random(), problem_);
  screen.print_line_at(steps.guided_word_place.row, steps.guided_word_place.column,
                       steps.guided_word);
  screen.print_at(guided_line_row, problem_column, problem_.unsigned_problem_text);
  lesson.say(std::string(steps.guided_word) + " " + spoken_unsigned_problem(problem_));
  const drillkit::TextPlace answer_place = lesson.save_cursor();
  if (steps.guided_bar) {
    draw_division_bar(screen, steps.guided_bar->x, steps.guided_bar->y);
    lesson.pause();
    // The entry types from the text cursor, so it must be back behind the unsigned problem after
    // the bar and the pause.
    lesson.restore_cursor(answer_place);
  }
  const float unsigned_answer = enter_underlined_answer(lesson, answer_place);
  // The typed value is already held in unsigned_answer, so clearing the rows doesn't affect the
  // judging.
  if (steps.clear_before_judging) lesson.clear_from_row(19);
  // Exact comparison of floats works because the drawn problems give small whole numbers, which a
  // float holds exactly.
  if (unsigned_answer == problem_.unsigned_answer())
    lesson.praise_student();
  else
    lesson.print_line_aloud(21, steps.correction_column,
                            "Sorry, the correct answer is " + problem_.unsigned_answer_text() + ".");
  // Stopping here returns before the signed question and without a call to end_problem.
  if (lesson.continue_prompt() == drillkit::Continuation::stop) return drillkit::Continuation::stop;

  // The completed fact; the blanks wipe a longer typed answer.
  if (steps.completes_fact)
    screen.print_line_at(guided_line_row, problem_column,
                         problem_.unsigned_problem_text + problem_.unsigned_answer_text() + "  ");
  lesson.clear_from_row(19);
  lesson.print_line_aloud(19, 5, problem_.sign_sentence);
  lesson.print_line_aloud(21, 5, problem_.result_sentence);
  const float answer = ask_signed_answer(lesson);
  if (answer == problem_.answer()) {
    lesson.end_problem(true);
    lesson.praise_student();
    return drillkit::Continuation::go_on;
  }
  lesson.clear_from_row(19);
  lesson.print_line_aloud(19, 5, "The correct answer is " + problem_.answer_text() + ".");
  // Other mistakes, such as a wrong size, get the correction alone, with no beep and no hint
  // noted.
  if (earns_sign_rule(steps.sign_slip, answer, problem_)) {
    lesson.pause();
    lesson.machine.beep();
    lesson.print_line_aloud(21, 5, problem_.sign_sentence);
    lesson.note_hint_shown();
  }
  // Comes after note_hint_shown, so the hint is noted before the problem is ended.
  lesson.end_problem(false, drillkit::sign_size_diagnosis(answer, problem_.answer()));
  return drillkit::Continuation::go_on;
}

// Prompts on row 17 but takes the typing in the problem line itself, directly behind its equals
// sign. The cursor is therefore moved after the prompt is printed, and its saved position becomes
// the cell for the underline.
float TimesignDrill::ask_signed_answer(drillkit::Lesson& lesson) {
  lesson.print_aloud(17, 25, "Your answer? ");
  lesson.say(spoken_problem(problem_));
  lesson.screen.locate(problem_row, problem_.answer_column);
  return enter_underlined_answer(lesson, lesson.save_cursor());
}

}  // namespace timesign
