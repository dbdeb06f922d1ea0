/*
 * Parses JSON without exceptions, giving a discarded value for bad text, and prints it.
 */
#include "drillkit/json_text.h"

#include <nlohmann/json.hpp>

namespace drillkit {

nlohmann::json parsed_json(std::string_view text) {
  return nlohmann::json::parse(text, nullptr, false);
}

std::string json_text(const nlohmann::json& value) {
  // A string that is not valid UTF-8 makes dump() throw here.
  return value.dump();
}

std::string json_text_mending_utf8(const nlohmann::json& value) {
  return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace drillkit
