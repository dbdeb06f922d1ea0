#pragma once
// The nearest code page 437 text of a letter that code page 437 lacks ("c" for ć, "L" for Ł,
// "á" for Greek ά), compiled in from ICU's transliteration when the project is built
// (tools/nearest_letters). Empty for an accent typed on its own: its letter stays.

#include <optional>
#include <string_view>

namespace drillkit {

// The codes, or nothing for a character that has no nearest text here.
std::optional<std::string_view> nearest_cp437(char32_t character);

}  // namespace drillkit
