#pragma once
// Names typed on the command line are UTF-8; the record holds code page 437.

#include <string>
#include <string_view>

namespace drillkit {

// Each character that code page 437 has becomes its code; any other becomes "?".
std::string utf8_to_cp437(std::string_view text);

}  // namespace drillkit
