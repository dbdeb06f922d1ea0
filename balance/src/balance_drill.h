#pragma once
// balance: solving a·v + b = c in two steps, subtracting b and dividing by a.

#include "drillkit/lesson.h"
#include "linear_equation.h"
#include "work_box.h"

namespace balance {

class BalanceDrill : public drillkit::StepDrill {
 public:
  BalanceDrill();

  // No fixed texts: the list holds the title picture's words alone.
  drillkit::BuiltInList& built_in_list() override { return list_; }
  void make_problem(drillkit::Lesson& lesson) override;
  void show_problem(drillkit::Lesson& lesson) override;
  drillkit::Continuation run_option(drillkit::Lesson& lesson) override;

  // Puts a chosen equation on the drill (the tests pick their equations).
  void set_problem(const LinearEquation& equation) { equation_ = equation; }

 private:
  drillkit::BuiltInList list_;
  LinearEquation equation_;
  WorkBox box_;
};

}  // namespace balance
