#pragma once
// Text rows and columns of the problem screen.

namespace timesign {

inline constexpr int problem_row = 13;
inline constexpr int problem_column = 27;
inline constexpr int guided_line_row = 10;

}  // namespace timesign
