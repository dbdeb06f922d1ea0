#pragma once
// The texts the drill shows, built from the problem's slot texts.

#include <string>
#include <string_view>

#include "add_sub_problem.h"

namespace numline {

inline constexpr std::string_view first_step_text = "I'll plot the first point.";
inline constexpr std::string_view answer_prompt_text = "Your answer: ";
inline constexpr std::string_view offer_text = "Shall I show you this one? (Y/N) ";

// "a + b = " or "a - b = ".
std::string statement_text(const AddSubProblem& problem, Operation operation);
// The statement as it is read aloud: "a plus b", "a minus b" (the numbers are put in words
// when it is said).
std::string spoken_statement(const AddSubProblem& problem, Operation operation);
// A subtraction rewritten as an addition: "a + -b =" when worked, "a + -b=" when guided.
std::string worked_second_line(const AddSubProblem& problem);
std::string guided_second_line(const AddSubProblem& problem);
// "Move -3.  (To the left)": the direction follows the sign of the move.
std::string move_text(const AddSubProblem& problem, int move_slot);
std::string rewriting_text(const AddSubProblem& problem);
std::string answer_named_text(const std::string& answer);
std::string correction_text(const std::string& answer);

}  // namespace numline
