#pragma once
// The four tutors and the launcher, by name.

#include <string_view>

namespace drillkit {

enum class Tutor { timesign, numline, worth, balance };
inline constexpr Tutor all_tutors[] = {Tutor::numline, Tutor::timesign, Tutor::worth,
                                       Tutor::balance};

std::string_view tutor_name(Tutor tutor);
// The program number of the student file and the score table: 1 numline ... 4 balance.
int program_number(Tutor tutor);

inline constexpr std::string_view menu_program = "menu";

}  // namespace drillkit
