#pragma once
// Text put into the report's HTML, whatever the history holds.

#include <string>
#include <string_view>

namespace students {

// The text with &, <, >, " and ' written as character references: safe in element content
// and in quoted attribute values alike.
std::string html_escaped(std::string_view text);

}  // namespace students
