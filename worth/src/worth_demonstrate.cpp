/*
 * Works a problem on the screen in timed steps and reads it out, without opening a history entry.
 * The computation line is printed piece by piece from the cursor, so its columns depend on the
 * order of the prints. A shortened pause left over from an earlier problem is used up by the first
 * pause here.
 */
#include "drillkit/number_text.h"
#include "working_steps.h"
#include "worth_options.h"

namespace worth {

void worth_demonstrate(drillkit::Lesson& lesson, const SubstitutionProblem& problem) {
  drillkit::Screen& screen = lesson.screen;
  show_instruction(lesson,
                   "Substitute " + problem.value_text() + " for the " + problem.letter + ":");
  lesson.pause();
  show_substitution_line(lesson, problem, problem.value_text());
  lesson.pause();
  // The second pause gives the substitution line twice the usual time before the instruction
  // changes.
  lesson.pause();

  show_instruction(lesson, "Multiply, then add: (" + problem.coefficient_text() + " X" +
                               drillkit::printed_number_text(static_cast<float>(problem.value)) +
                               ") + " + problem.constant_text() + ".");
  lesson.pause();
  // The product's last digit goes to column 15 whatever its length.
  const int product = problem.product();
  // The number is printed with a blank in front: 35 from column 13 fills 14 and 15, and 8 from
  // column 14 fills 15.
  screen.locate(computation_row, product >= 10 ? 13 : 14);
  screen.print_number(static_cast<float>(product));
  lesson.pause_short();
  screen.print(" + ");
  screen.print_number(static_cast<float>(problem.constant));
  lesson.pause_short();
  screen.print(" =");
  screen.print_number_line(static_cast<float>(problem.result()));
  lesson.say(problem.product_digits() + " + " + problem.constant_text() + " = " +
             problem.result_digits());
}

}  // namespace worth
