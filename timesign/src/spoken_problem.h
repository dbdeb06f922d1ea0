#pragma once
// How timesign's problems sound when read aloud.

#include <string>

#include "mul_div_problem.h"

namespace timesign {

// The signed problem: "-6 times 7", "-14 divided by 2" (the screen's long division b)p
// reads as p divided by b); the numbers are put in words when it is said.
std::string spoken_problem(const MulDivProblem& problem);
// The same without the signs, as the counters work it: "6 times 7".
std::string spoken_unsigned_problem(const MulDivProblem& problem);

}  // namespace timesign
