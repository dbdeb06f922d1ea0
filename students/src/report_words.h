#pragma once
// The words of the class report, as a teacher reads them: the tutors' own titles and level
// words (as the launcher lists them), the kinds of mistakes named and explained, and the
// problems written as a teacher writes them.

#include <string>
#include <string_view>

#include "class_report.h"
#include "drillkit/answer_history.h"

namespace students {

// "Multiplying and dividing"; a tutor the registry does not know by its program's name.
std::string tutor_title(const std::string& tutor);
// "Evaluating expressions: step-by-step test"; the tutor's title alone where it has one level.
std::string level_title(const TutorLevel& level);

// How the report names a kind of mistake: "sign only", "substitution step", ...
std::string mistake_words(drillkit::Diagnosis diagnosis);
// What the kind of mistake means, in a sentence.
std::string mistake_meaning(drillkit::Diagnosis diagnosis);

// The problem as the history keeps it (the tutor's screen text) written as a teacher writes
// it: timesign's "-4)-32 =" is "−32 ÷ (−4)", numline's "1 - -5 =" is "1 − (−5)", every minus
// the minus sign U+2212 and a negative number after an operation in parentheses. A text of
// no form the tutor writes keeps its words, with its minus signs.
std::string teacher_notation(std::string_view tutor, std::string_view problem);

}  // namespace students
