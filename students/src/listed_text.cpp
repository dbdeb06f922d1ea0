/*
 * Turns each byte into UTF-8 by itself; the cast keeps codes above 127 from going negative.
 */
#include "listed_text.h"

#include "drillkit/screen_text.h"

namespace students {

std::string listed_text(std::string_view cp437) {
  std::string text;
  for (char code : cp437)
    text +=
        code == '\0' ? std::string(" ") : drillkit::cp437_to_utf8(static_cast<unsigned char>(code));
  return text;
}

}  // namespace students
