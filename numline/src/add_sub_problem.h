#pragma once
// The problem of numline: two signed one-digit integers to add or to subtract, with every
// number and text the drill shows worked out once.

#include <array>
#include <string>

#include "drillkit/random.h"

namespace numline {

enum class Operation { addition = 1, subtraction = 2 };

// The slots of a problem; the answer of operation k sits in slot k + 2.
inline constexpr int slot_first = 1;           // a
inline constexpr int slot_second = 2;          // b
inline constexpr int slot_sum = 3;             // a + b
inline constexpr int slot_difference = 4;      // a - b
inline constexpr int slot_negated_second = 5;  // -b, for a - b rewritten as a + (-b)

struct AddSubProblem {
  // Entries 1..5 are used; entry 0 and 6..10 stay unset.
  std::array<float, 11> numbers{};
  std::array<std::string, 11> texts{};

  float number(int slot) const { return numbers[slot]; }
  const std::string& text(int slot) const { return texts[slot]; }
};

int answer_slot(Operation operation);

// Fills all five slots from the two numbers.
AddSubProblem add_sub_problem_of(float first, float second);
// Draws a problem: the magnitude and then the sign of a, then those of b (four draws).
AddSubProblem make_add_sub_problem(drillkit::Random& random);
// Problem 1 of a run is a subtraction, and the operations alternate from there.
Operation operation_for(int problem_number);

}  // namespace numline
