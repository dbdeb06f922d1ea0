#pragma once
// The timesign drill: multiplying and dividing signed integers, worked with counters, in
// three options (demonstration, guided practice, quiz).

#include "drillkit/builtin_list.h"
#include "drillkit/lesson.h"
#include "mul_div_problem.h"

namespace timesign {

class TimesignDrill : public drillkit::Drill {
 public:
  TimesignDrill();

  // The six sign sentences, then the title picture's 1050 words.
  drillkit::BuiltInList& built_in_list() override { return list_; }
  void load_fixed_material(drillkit::Lesson& lesson) override;
  void run_problem_loop(drillkit::Lesson& lesson) override;

  // One problem's screen and its three option routines, in the order the loop runs them.
  void show_problem(drillkit::Lesson& lesson);
  void run_demonstration(drillkit::Lesson& lesson);
  void run_guided(drillkit::Lesson& lesson);
  void run_quiz(drillkit::Lesson& lesson);

  const SignSentences& sign_sentences() const { return sentences_; }
  const MulDivProblem& problem() const { return problem_; }
  // Puts a chosen problem on the drill (the tests pick their problems).
  void set_problem(const MulDivProblem& problem) { problem_ = problem; }

 private:
  void run_option(drillkit::Lesson& lesson);
  void demonstrate_multiplication(drillkit::Lesson& lesson);
  void demonstrate_division(drillkit::Lesson& lesson);
  void guide_multiplication(drillkit::Lesson& lesson);
  void guide_division(drillkit::Lesson& lesson);
  // "Your answer? ", then the signed answer typed into the problem box.
  float ask_signed_answer(drillkit::Lesson& lesson);
  void quiz_multiplication(drillkit::Lesson& lesson);
  void quiz_division(drillkit::Lesson& lesson);
  void offer_demonstration(drillkit::Lesson& lesson, int column);

  drillkit::BuiltInList list_;
  SignSentences sentences_{};
  MulDivProblem problem_;
};

}  // namespace timesign
