#pragma once
// The screen's number texts and the reading of a typed text as a number.

#include <string>
#include <string_view>

namespace drillkit {

// A number as the screen prints it: the decimal form with a blank in place of a plus sign,
// " 7", "-7", " 0", " 100".
std::string printed_number_text(float value);
// The printed text without that blank: "7", "-7", "0".
std::string bare_number_text(float value);
// An optional sign after leading blanks, then the longest run of digits; 0 without digits.
// "7" -> 7, "-12" -> -12, "5-" -> 5, "-" -> 0, "" -> 0, "--5" -> 0, "12x" -> 12.
float value_of_text(std::string_view text);

}  // namespace drillkit
