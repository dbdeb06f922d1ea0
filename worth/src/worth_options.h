#pragma once
// The four ways worth takes the student through one problem, laid out beforehand by
// show_substitution_problem: substitute the value, multiply, add.

#include "diagnosis_texts.h"
#include "drillkit/lesson.h"
#include "substitution_problem.h"

namespace worth {

// Option 1: the program works every step, with pauses; nothing is typed or scored.
void worth_demonstrate(drillkit::Lesson& lesson, const SubstitutionProblem& problem);
// Option 2: the student types every digit, two tries each; the right digit is filled in after
// a second wrong try. Always ends in praise.
void worth_guided(drillkit::Lesson& lesson, const SubstitutionProblem& problem);
// Option 3: one try at every digit; then praise, or the correct answer and the text naming
// the first wrong step.
void worth_step_test(drillkit::Lesson& lesson, const SubstitutionProblem& problem,
                     const DiagnosisTexts& diagnosis_texts);
// Option 4: only the final value is typed; praise, or the correct answer.
void worth_answer_test(drillkit::Lesson& lesson, const SubstitutionProblem& problem);

// The problem's statement and value, opened in the answer history.
void begin_history_problem(drillkit::Lesson& lesson, const SubstitutionProblem& problem);
// The history's name for a wrong step: 0 the substitution, 1 the multiplication, 2 the addition.
drillkit::Diagnosis step_diagnosis(std::size_t step);

}  // namespace worth
