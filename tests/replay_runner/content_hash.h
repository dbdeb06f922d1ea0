#pragma once
// A short fingerprint of a large output, so that a corpus can pin a whole screen's pixels
// without storing them.

#include <cstdint>
#include <string>
#include <string_view>

namespace replay {

// The 64-bit FNV-1a hash of the bytes.
std::uint64_t fnv1a_64(std::string_view bytes);
// The hash as 16 lower-case hexadecimal digits, the form the corpus stores.
std::string hash_text(std::uint64_t hash);

}  // namespace replay
