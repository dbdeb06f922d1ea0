#pragma once
// worth's drill: evaluating a·v + b by substitution. The framework runs the loop of problems
// and calls the maker, the problem screen and the routine of the chosen option.

#include "diagnosis_texts.h"
#include "drillkit/builtin_list.h"
#include "drillkit/lesson.h"
#include "substitution_problem.h"

namespace worth {

class WorthDrill : public drillkit::StepDrill {
 public:
  WorthDrill();

  // The three diagnosis texts, then the title picture's pixel words.
  drillkit::BuiltInList& built_in_list() override { return list_; }
  // Reads the diagnosis texts from the start of the built-in list.
  void load_fixed_material(drillkit::Lesson& lesson) override;

  void make_problem(drillkit::Lesson& lesson) override;
  void show_problem(drillkit::Lesson& lesson) override;
  drillkit::Continuation run_option(drillkit::Lesson& lesson) override;

  const DiagnosisTexts& diagnosis_texts() const { return diagnosis_texts_; }
  // Puts a chosen problem on the drill (the tests pick their problems).
  void set_problem(const SubstitutionProblem& problem) { problem_ = problem; }

 private:
  drillkit::BuiltInList list_;
  DiagnosisTexts diagnosis_texts_;
  SubstitutionProblem problem_;
};

}  // namespace worth
