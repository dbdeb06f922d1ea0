#pragma once
// Making and checking the stored hashes of PINs (pin_hash.h). The same stored form serves the
// page's teacher's passcode, so these take any secret, not only four digits.

#include <optional>
#include <string>
#include <string_view>

namespace drillkit {

// A new stored hash of the secret with a fresh random salt and the current iteration count;
// nothing when the platform's cryptography fails.
std::optional<std::string> make_pin_hash(std::string_view secret);
// Whether the secret is the one the stored hash was made of. False for a text that is not a
// stored hash. Takes as long as the stored iteration count says, a fraction of a second.
bool pin_matches(std::string_view secret, std::string_view stored);

}  // namespace drillkit
