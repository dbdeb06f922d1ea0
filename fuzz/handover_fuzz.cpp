// The hand-over decoder: arbitrary bytes are refused with a reason, or give a record that
// encodes and decodes again to itself and whose JSON view is valid JSON.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "drillkit/handover_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  drillkit::HandOver record;
  std::string error;
  if (!drillkit::decode_handover(bytes, record, error)) {
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  // Whatever decodes is within every field's room, so encoding it cannot throw.
  const std::string encoded = drillkit::encode_handover(record);
  drillkit::HandOver again;
  FUZZ_CHECK(drillkit::decode_handover(encoded, again, error));
  FUZZ_CHECK(again == record);
  FUZZ_CHECK(drillkit::encode_handover(again) == encoded);

  const auto json = nlohmann::json::parse(drillkit::handover_json(record), nullptr, false);
  FUZZ_CHECK(!json.is_discarded());
  FUZZ_CHECK(json.is_object());
  FUZZ_CHECK(json.at("first_name").is_string() && json.at("score_table").is_array());
  return 0;
}
