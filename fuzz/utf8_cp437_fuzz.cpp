// UTF-8 and code page 437: what converts converts back to the same, in both directions.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drillkit/screen_text.h"
#include "drillkit/utf8_text.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as UTF-8 text: the codes it gives show as characters that give the same codes.
  const std::string marked = drillkit::utf8_to_cp437(bytes);
  const std::string kept = drillkit::utf8_to_cp437(bytes, drillkit::Unmapped::dropped);
  const std::string kept_utf8 = drillkit::cp437_to_utf8(kept);
  FUZZ_CHECK(drillkit::utf8_to_cp437(kept_utf8) == kept);
  FUZZ_CHECK(!drillkit::invalid_utf8_at(kept_utf8));
  // Nothing marked means nothing broken; a letter the code page lacks comes as its nearest
  // letters, so only text of the code page's own characters is given back byte for byte.
  if (marked == kept) FUZZ_CHECK(!drillkit::invalid_utf8_at(bytes));
  // Every code given is one a key can type: no control code, no Delete.
  for (const char code : marked) FUZZ_CHECK(static_cast<unsigned char>(code) >= 32 && code != 127);

  // The bytes as code page 437 codes: each shows as a character, valid UTF-8, which converts
  // back to the code unless the code has no typed form (0 to 31 and 127).
  const std::string shown = drillkit::cp437_to_utf8(bytes);
  FUZZ_CHECK(!drillkit::invalid_utf8_at(shown));
  std::string typeable;
  for (const char code : bytes)
    if (static_cast<unsigned char>(code) >= 32 && code != 127) typeable += code;
  FUZZ_CHECK(drillkit::utf8_to_cp437(drillkit::cp437_to_utf8(typeable)) == typeable);
  return 0;
}
