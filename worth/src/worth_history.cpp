// What worth tells the answer history about a problem.

#include <array>

#include "worth_options.h"

namespace worth {

void begin_history_problem(drillkit::Lesson& lesson, const SubstitutionProblem& problem) {
  lesson.begin_problem(problem_statement(problem), problem.result_digits());
}

drillkit::Diagnosis step_diagnosis(std::size_t step) {
  // In the order of the working and of the diagnosis texts.
  constexpr std::array<drillkit::Diagnosis, 3> steps = {drillkit::Diagnosis::substitution,
                                                        drillkit::Diagnosis::multiplication,
                                                        drillkit::Diagnosis::addition};
  return steps.at(step);
}

}  // namespace worth
