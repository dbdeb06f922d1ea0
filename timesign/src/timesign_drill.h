#pragma once
// The timesign drill: multiplying and dividing signed integers, worked with counters, in
// three options (demonstration, guided practice, quiz).

#include "drillkit/builtin_list.h"
#include "drillkit/lesson.h"
#include "mul_div_problem.h"

namespace timesign {

class TimesignDrill : public drillkit::StepDrill {
 public:
  TimesignDrill();

  // The six sign sentences, then the title picture's 1050 words.
  drillkit::BuiltInList& built_in_list() override { return list_; }
  void load_fixed_material(drillkit::Lesson& lesson) override;

  void make_problem(drillkit::Lesson& lesson) override;
  void show_problem(drillkit::Lesson& lesson) override;
  drillkit::Continuation run_option(drillkit::Lesson& lesson) override;

  const SignSentences& sign_sentences() const { return sentences_; }
  const MulDivProblem& problem() const { return problem_; }
  // Puts a chosen problem on the drill (the tests pick their problems).
  void set_problem(const MulDivProblem& problem) { problem_ = problem; }

 private:
  // The three option routines; each returns Continuation::stop when the student pressed Esc
  // at one of its continue prompts.
  drillkit::Continuation run_demonstration(drillkit::Lesson& lesson);
  drillkit::Continuation run_guided(drillkit::Lesson& lesson);
  drillkit::Continuation run_quiz(drillkit::Lesson& lesson);
  // "Your answer? ", then the signed answer typed into the problem box.
  float ask_signed_answer(drillkit::Lesson& lesson);
  // The problem as shown and its answer, opened in the history once it is on the screen.
  void begin_history_problem(drillkit::Lesson& lesson) const;

  drillkit::BuiltInList list_;
  SignSentences sentences_{};
  MulDivProblem problem_;
};

}  // namespace timesign
