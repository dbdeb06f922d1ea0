/*
 * Supplies the drill's built-in texts, makes and draws each problem, and passes control to the
 * routine of the chosen option. The sentences must be loaded from the list before make_problem,
 * which hands them to the new problem. That problem is the shared state that the screen, the
 * history and the options read.
 */
#include "timesign_drill.h"

#include <string>
#include <vector>

#include "drill_figures.h"
#include "screen_places.h"
#include "spoken_problem.h"
#include "title_words.h"

namespace timesign {

namespace {

// The order is fixed: load_sign_sentences fills its rows from it in pairs, positive or same first.
std::vector<std::string> sign_sentence_texts() {
  return {"The product is positive.",  "The product is negative.", "The quotient is positive.",
          "The quotient is negative.", "The signs are the same.",  "The signs are different."};
}

}  // namespace

TimesignDrill::TimesignDrill() : list_(sign_sentence_texts(), title_words()) {}

void TimesignDrill::load_fixed_material(drillkit::Lesson&) {
  sentences_ = load_sign_sentences(list_);
}

void TimesignDrill::make_problem(drillkit::Lesson& lesson) {
  problem_ = make_mul_div_problem(lesson.machine.random(), sentences_);
}

drillkit::Continuation TimesignDrill::run_option(drillkit::Lesson& lesson) {
  switch (lesson.state.option) {
    case 1:
      return run_demonstration(lesson);
    case 2:
      return run_guided(lesson);
    default:
      return run_quiz(lesson);
  }
}

void TimesignDrill::begin_history_problem(drillkit::Lesson& lesson) const {
  lesson.begin_problem(problem_.problem_text, problem_.answer_text());
}

void TimesignDrill::show_problem(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  // Must come first, because the frame, problem and box are all drawn on the cleared rows.
  lesson.clear_from_row(8);
  draw_counter_frame(screen);
  screen.print_line_at(problem_row, problem_column, problem_.problem_text);
  lesson.say(spoken_problem(problem_));
  if (problem_.operation == Operation::divide) {
    // The bar starts over the closing bracket, one column further after a minus sign.
    const int x = problem_.numbers[slot::b] < 0 ? 224 : 216;
    // Column 28 starts at x = 27 * 8 = 216, and row 13 at y = 96, just below the bar.
    draw_division_bar(screen, x, 94);
  }
  draw_problem_box(screen);
}

}  // namespace timesign
