// Option 3: the student answers the signed problem at once; after a miss the drill gives the
// answer and either the sign rule or, on request, the worked demonstration.

#include <cmath>

#include "answer_entry.h"
#include "screen_places.h"
#include "timesign_drill.h"

namespace timesign {

drillkit::Continuation TimesignDrill::run_quiz(drillkit::Lesson& lesson) {
  begin_history_problem(lesson);
  if (problem_.operation == Operation::multiply) return quiz_multiplication(lesson);
  return quiz_division(lesson);
}

drillkit::Continuation TimesignDrill::quiz_multiplication(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const auto& n = problem_.numbers;
  const auto& t = problem_.texts;
  print_at_and_stay(screen, 17, 25, "Your answer: ");
  const float answer = enter_answer(lesson);
  if (answer == n[slot::product]) {
    lesson.end_problem(true);
    print_at(screen, problem_row, problem_.answer_column, t[slot::product]);
    lesson.praise_student();
    return drillkit::Continuation::go_on;
  }
  const drillkit::Diagnosis diagnosis = drillkit::sign_size_diagnosis(answer, n[slot::product]);
  lesson.clear_from_row(19);
  print_at(screen, 19, 10, "The answer is " + t[slot::product] + ".");
  if (std::fabs(answer) == n[slot::unsigned_product]) {
    print_at(screen, 21, 10, problem_.sign_sentence);
    lesson.note_hint_shown();
    lesson.end_problem(false, diagnosis);
    return drillkit::Continuation::go_on;
  }
  return offer_demonstration(lesson, 6, diagnosis);
}

drillkit::Continuation TimesignDrill::quiz_division(drillkit::Lesson& lesson) {
  auto& screen = lesson.screen;
  const auto& n = problem_.numbers;
  const auto& t = problem_.texts;
  print_at_and_stay(screen, 17, 25, "Your answer: ");
  const float answer = enter_answer(lesson);
  if (answer == n[slot::quotient]) {
    lesson.end_problem(true);
    lesson.praise_student();
    print_at(screen, problem_row, problem_.answer_column, t[slot::quotient]);
    return drillkit::Continuation::go_on;
  }
  const drillkit::Diagnosis diagnosis = drillkit::sign_size_diagnosis(answer, n[slot::quotient]);
  lesson.clear_from_row(19);
  print_at(screen, 19, 10, "The answer is " + t[slot::quotient] + ".");
  if (std::fabs(answer) == n[slot::unsigned_quotient]) {
    print_at(screen, 21, 10, problem_.sign_sentence);
    lesson.note_hint_shown();
    lesson.end_problem(false, diagnosis);
    return drillkit::Continuation::go_on;
  }
  return offer_demonstration(lesson, 2, diagnosis);
}

drillkit::Continuation TimesignDrill::offer_demonstration(drillkit::Lesson& lesson, int column,
                                                          drillkit::Diagnosis diagnosis) {
  print_at_and_stay(lesson.screen, 21, column, "Shall I show you this one? (Y/N) ");
  const bool shown = lesson.ask_yes_no() == "y";
  if (shown) lesson.note_replay_shown();
  lesson.end_problem(false, diagnosis);
  if (!shown) return drillkit::Continuation::go_on;
  lesson.clear_from_row(19);
  return run_demonstration(lesson);
}

}  // namespace timesign
