/*
 * Asks for the solution once; after a wrong digit it gives the right one and offers the
 * demonstration. The history problem opened at the start is closed exactly once on either path.
 */
#include "balance_options.h"
#include "typed_solution.h"

namespace balance {

void balance_quiz(drillkit::Lesson& lesson, const LinearEquation& equation, WorkBox& box) {
  begin_history_problem(lesson, equation);
  if (read_typed_solution(lesson, equation, box, message_row)) {
    lesson.end_problem(true);
    lesson.praise_student();
    return;
  }
  drillkit::Screen& screen = lesson.screen;
  lesson.clear_from_row(message_row);
  screen.locate(message_row, message_column);
  const std::string correction = "Sorry, the correct answer is " + equation.solution_text() + ".";
  screen.print_line(correction);
  lesson.say(correction);
  lesson.pause();
  screen.locate(23, message_column);
  constexpr std::string_view offer = "Shall I show you this one? ";
  screen.print(offer);
  lesson.say(offer);
  const bool shown = lesson.ask_yes_no() == "y";
  // Noted while the problem is still open; the demonstration itself runs after end_problem.
  if (shown) lesson.note_replay_shown();
  lesson.end_problem(false);
  if (!shown) return;
  // The typed answer has to leave the box before the steps are written there.
  box.clear_work_area(screen);
  lesson.clear_from_row(message_row);
  balance_demonstrate(lesson, equation, box);
}

}  // namespace balance
