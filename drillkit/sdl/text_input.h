#pragma once
// Typed text (UTF-8, as the keyboard layout gives it) as code page 437 key codes.

#include <string>
#include <string_view>

namespace drillkit {

// One byte per character that code page 437 has among its printable codes (32-126, 128-255);
// other characters, control codes and broken UTF-8 are left out.
std::string cp437_from_utf8(std::string_view utf8);

}  // namespace drillkit
