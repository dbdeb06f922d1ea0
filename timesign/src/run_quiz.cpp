// Option 3: the student answers the signed problem at once; after a miss the drill gives the
// answer and either the sign rule or, on request, the worked demonstration.

#include <cmath>

#include "answer_entry.h"
#include "operation_steps.h"
#include "screen_places.h"
#include "timesign_drill.h"

namespace timesign {

// Each path calls end_problem once, and a miss is recorded before any demonstration starts, so
// asking for the replay still leaves the problem counted as missed.
drillkit::Continuation TimesignDrill::run_quiz(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const OperationSteps& steps = steps_of(problem_.operation);
  begin_history_problem(lesson);
  lesson.print_aloud(17, 25, "Your answer: ");
  const float answer = enter_answer(lesson);
  if (answer == problem_.answer()) {
    lesson.end_problem(true);
    const auto show_answer = [&] {
      screen.print_line_at(problem_row, problem_.answer_column, problem_.answer_text());
    };
    // The operation's answer_order places the answer before or after the praise; a multiplication
    // shows it first, a division afterwards.
    if (steps.answer_order == AnswerOrder::answer_then_praise) show_answer();
    lesson.praise_student();
    if (steps.answer_order == AnswerOrder::praise_then_answer) show_answer();
    return drillkit::Continuation::go_on;
  }
  const drillkit::Diagnosis diagnosis = drillkit::sign_size_diagnosis(answer, problem_.answer());
  lesson.clear_from_row(19);
  lesson.print_line_aloud(19, 10, "The answer is " + problem_.answer_text() + ".");
  // Right size but wrong sign, since a fully right answer has already returned: for 3 X -4, typing
  // 12 gives 12 == 12, so the sign sentence is shown and no demonstration is offered.
  if (std::fabs(answer) == problem_.unsigned_answer()) {
    lesson.print_line_aloud(21, 10, problem_.sign_sentence);
    lesson.note_hint_shown();
    lesson.end_problem(false, diagnosis);
    return drillkit::Continuation::go_on;
  }
  lesson.print_aloud(21, steps.offer_column, "Shall I show you this one? (Y/N) ");
  const bool shown = lesson.ask_yes_no() == "y";
  if (shown) lesson.note_replay_shown();
  lesson.end_problem(false, diagnosis);
  if (!shown) return drillkit::Continuation::go_on;
  lesson.clear_from_row(19);
  // The demonstration's result becomes the quiz's own, so Esc at its prompt stops here too.
  return run_demonstration(lesson);
}

}  // namespace timesign
