// Option 1: the drill works the problem with counters, then gives the sign rule and the
// signed answer.

#include "drill_figures.h"
#include "operation_steps.h"
#include "screen_places.h"
#include "spoken_problem.h"
#include "timesign_drill.h"

namespace timesign {

// Works through problem_ in two stages parted by the continue prompt: the unsigned fact with
// counters, then the sign sentences and the signed answer. That answer goes to answer_column on
// problem_row, so the signed problem must already stand there.
drillkit::Continuation TimesignDrill::run_demonstration(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const OperationSteps& steps = steps_of(problem_.operation);
  screen.print_at(20, 2, std::string(steps.demonstration_word) + problem_.unsigned_problem_text);
  // Taken right after the unsigned problem is printed, because drawing the counters moves the text
  // cursor and the answer has to land behind the equals sign.
  const drillkit::TextPlace answer_place = lesson.save_cursor();
  if (steps.demonstration_bar)
    draw_division_bar(screen, steps.demonstration_bar->x, steps.demonstration_bar->y);
  lesson.pause();
  draw_counters(screen, lesson.machine.random(), problem_);
  lesson.restore_cursor(answer_place);
  screen.print(problem_.unsigned_answer_text());
  lesson.say(std::string(steps.demonstration_word) + spoken_unsigned_problem(problem_) + " = " +
             problem_.unsigned_answer_text());
  // A stop here leaves the signed answer unshown.
  if (lesson.continue_prompt() == drillkit::Continuation::stop) return drillkit::Continuation::stop;
  // Removes the unsigned problem on row 20, which would otherwise stand between the two sentences.
  lesson.clear_from_row(20);
  lesson.print_line_aloud(19, 5, problem_.sign_sentence);
  lesson.print_line_aloud(21, 5, problem_.result_sentence);
  screen.print_line_at(problem_row, problem_.answer_column, problem_.answer_text());
  lesson.say(spoken_problem(problem_) + " = " + problem_.answer_text());
  return drillkit::Continuation::go_on;
}

}  // namespace timesign
