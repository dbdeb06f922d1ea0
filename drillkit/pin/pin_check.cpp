#include "drillkit/pin_check.h"

#include "drillkit/pin_hash.h"
#include "pbkdf2.h"

namespace drillkit {
namespace {

// Compares in a time that does not depend on where the texts differ, so that the time a check
// takes says nothing of how near a guess was.
bool same_text(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < a.size(); ++i) difference |= static_cast<unsigned char>(a[i] ^ b[i]);
  return difference == 0;
}

}  // namespace

std::optional<std::string> make_pin_hash(std::string_view secret) {
  PinHashParts parts;
  parts.iterations = pin_hash_iterations;
  const auto salt = pbkdf2::random_base64(pin_salt_bytes);
  if (!salt) return std::nullopt;
  parts.salt_base64 = *salt;
  const auto hash =
      pbkdf2::sha256_base64(secret, parts.salt_base64, parts.iterations, pin_hash_bytes);
  if (!hash) return std::nullopt;
  parts.hash_base64 = *hash;
  return pin_hash_text(parts);
}

bool pin_matches(std::string_view secret, std::string_view stored) {
  const auto parts = parse_pin_hash(stored);
  if (!parts) return false;
  const auto hash = pbkdf2::sha256_base64(secret, parts->salt_base64, parts->iterations,
                                          *base64_size(parts->hash_base64));
  return hash && same_text(*hash, parts->hash_base64);
}

}  // namespace drillkit
