#pragma once
// What the screen's texts sound like when read aloud: the numbers in words, the signs and
// the marks of the problems as a teacher reads them ("-6" is "negative six", "5x + 3 = 38"
// is "five x plus three equals thirty-eight"), so that every speech engine says the same.

#include <string>
#include <string_view>

namespace drillkit {

// A whole number in words: "seven", "thirty-eight", "negative six", "one hundred five".
std::string number_words(long number);

// The text (code page 437, as the screen shows it) as it is read aloud. Numbers become words
// (a "-" right before a digit, at the start or after a blank, "(" or "=", is a negative
// sign; "2.5" is "two point five"), a number right before a letter stands apart from it
// ("5x": "five x"), "+", "=" and a "-" between blanks are "plus", "equals" and "minus", a
// lone "X" between numbers is "times", "%" is "percent", "1-4" is "one to four", "Y/N" is
// "yes or no", a blank to fill in ("_?_", "___") is "blank"; brackets go, and runs of blanks
// become one.
std::string spoken_text(std::string_view printed);

}  // namespace drillkit
