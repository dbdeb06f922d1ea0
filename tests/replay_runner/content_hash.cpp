/*
 * Folds bytes one at a time into a 64-bit hash and prints it zero-padded, so the text always has
 * the same width.
 */
#include "content_hash.h"

#include <cstdio>

namespace replay {

std::uint64_t fnv1a_64(std::string_view bytes) {
  constexpr std::uint64_t offset_basis = 14695981039346656037ull;
  constexpr std::uint64_t prime = 1099511628211ull;
  std::uint64_t hash = offset_basis;
  for (const char byte : bytes) {
    // Without the cast, a byte of 0x80 or more could be sign-extended into the upper bits.
    hash ^= static_cast<unsigned char>(byte);
    hash *= prime;
  }
  return hash;
}

std::string hash_text(std::uint64_t hash) {
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return digits;
}

}  // namespace replay
