// The key notation: any key sequence prints as text that parses back to it, and any text
// either is refused with a reason or parses to keys that print and parse back the same.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "drillkit/key_notation.h"
#include "fuzz_check.h"

namespace {

void check_round_trip(const std::vector<std::string>& keys) {
  std::string error;
  const auto back = drillkit::parse_keys(drillkit::keys_to_notation(keys), &error);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(*back == keys);
}

// Keys made from the bytes: code 0 takes the next byte as a scan code, any other is a plain key.
std::vector<std::string> keys_of(FuzzedDataProvider& bytes) {
  std::vector<std::string> keys;
  while (bytes.remaining_bytes() > 0) {
    const auto code = bytes.ConsumeIntegral<std::uint8_t>();
    keys.push_back(code == 0 ? drillkit::extended_key(bytes.ConsumeIntegral<std::uint8_t>())
                             : std::string(1, static_cast<char>(code)));
  }
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (const auto keys = drillkit::parse_keys(text, &error)) {
    for (const std::string& key : *keys) FUZZ_CHECK(drillkit::is_key(key));
    check_round_trip(*keys);
  } else {
    FUZZ_CHECK(!error.empty());
  }

  FuzzedDataProvider bytes(data, size);
  check_round_trip(keys_of(bytes));
  return 0;
}
