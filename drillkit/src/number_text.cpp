#include "drillkit/number_text.h"

#include <cmath>
#include <cstdio>

namespace drillkit {

// Up to seven significant digits, as single precision holds them; whole numbers below
// ten million without a decimal point, larger and tiny ones with an exponent ("1E+07").
// A fraction drops the zero before its point: " .5", "-.25".
std::string printed_number_text(float value) {
  if (value == 0.0f) return " 0";  // negative zero too
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(std::fabs(value)));
  std::string text = digits;
  if (text.starts_with("0.")) text.erase(0, 1);
  return (std::signbit(value) ? "-" : " ") + text;
}

std::string bare_number_text(float value) {
  std::string text = printed_number_text(value);
  if (text.starts_with(' ')) text.erase(0, 1);
  return text;
}

float value_of_text(std::string_view text) {
  std::size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return 0.0f;
  bool negative = false;
  if (text[at] == '+' || text[at] == '-') negative = text[at++] == '-';
  float value = 0.0f;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
    value = value * 10.0f + static_cast<float>(text[at] - '0');
  }
  return negative ? -value : value;
}

}  // namespace drillkit
