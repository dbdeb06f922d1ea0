#pragma once
// Text rows and columns of the problem screen under the number line.

namespace numline {

// The statement "a - b = " and the answer printed after it.
inline constexpr int statement_row = 16, statement_column = 24;
inline constexpr int answer_column = 33;
// A subtraction rewritten as an addition, under the statement.
inline constexpr int second_line_row = 18, second_line_column = statement_column;
// Every message, prompt and correction starts here.
inline constexpr int message_column = 2;

}  // namespace numline
