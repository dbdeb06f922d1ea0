/*
 * Connects worth's problem and its option routines to the framework's calls. They share one stored
 * problem: make_problem replaces it, show_problem draws it and run_option works it, so they have
 * to run in that order.
 */
#include "worth_drill.h"

#include <vector>

#include "problem_screen.h"
#include "title_words.h"
#include "worth_options.h"

namespace worth {

// The list is filled in the order it is read back: the texts first, then the pixel words.
WorthDrill::WorthDrill()
    : list_(std::vector<std::string>(built_in_diagnosis_texts().begin(),
                                     built_in_diagnosis_texts().end()),
            title_words()) {}

void WorthDrill::load_fixed_material(drillkit::Lesson&) {
  // Reading has to begin at the first entry, because the loop takes the next three texts in step
  // order.
  list_.restore();
  for (std::string& text : diagnosis_texts_) text = list_.read_text();
}

void WorthDrill::make_problem(drillkit::Lesson& lesson) {
  problem_ = make_substitution_problem(lesson.machine.random());
}

void WorthDrill::show_problem(drillkit::Lesson& lesson) {
  show_substitution_problem(lesson, problem_);
}

drillkit::Continuation WorthDrill::run_option(drillkit::Lesson& lesson) {
  // An option outside 1 to 4 runs no routine, and the drill still goes on.
  switch (lesson.state.option) {
    case 1:
      worth_demonstrate(lesson, problem_);
      break;
    case 2:
      worth_guided(lesson, problem_);
      break;
    case 3:
      worth_step_test(lesson, problem_, diagnosis_texts_);
      break;
    case 4:
      worth_answer_test(lesson, problem_);
      break;
  }
  return drillkit::Continuation::go_on;
}

}  // namespace worth
