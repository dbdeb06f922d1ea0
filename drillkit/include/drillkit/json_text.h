#pragma once
// JSON texts read and written in one unit of the framework: nlohmann::json's parser and its
// writer are templates that cost seconds to compile in each unit that uses them, so the units
// that speak JSON build and read values and leave the texts to these.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace drillkit {

// The value that TEXT holds, or a discarded value (is_discarded()) when it is no JSON text.
nlohmann::json parsed_json(std::string_view text);

// VALUE as compact JSON text; a string that is not UTF-8 throws nlohmann::json::type_error.
std::string json_text(const nlohmann::json& value);

// VALUE as compact JSON text, each byte of a string that is not UTF-8 written as U+FFFD: for
// names typed on any device, which are kept rather than refused.
std::string json_text_mending_utf8(const nlohmann::json& value);

}  // namespace drillkit
