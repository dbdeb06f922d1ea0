#pragma once
// The messages of the step test that name the first wrong step.

#include <array>
#include <string>

namespace worth {

// Entry 0 the substitution, 1 the multiplication, 2 the addition.
using DiagnosisTexts = std::array<std::string, 3>;

// The texts as the built-in list carries them, in step order.
const DiagnosisTexts& built_in_diagnosis_texts();

}  // namespace worth
