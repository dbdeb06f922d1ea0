#pragma once
// The seam between the PIN hashes' stored form and the platform's cryptography: OpenSSL's
// libcrypto on the desktop (desktop/), the browser's Web Crypto in the page (browser/).
// Which one a program gets is chosen when it is linked.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace drillkit::pbkdf2 {

// PBKDF2-HMAC-SHA256 of the secret (its bytes as given) with the salt, `hash_bytes` long, in
// standard base64 with padding; nothing when the salt is not base64 or the derivation fails.
std::optional<std::string> sha256_base64(std::string_view secret, std::string_view salt_base64,
                                         int iterations, std::size_t hash_bytes);
// `count` bytes from the system's random source, in standard base64 with padding.
std::optional<std::string> random_base64(std::size_t count);

}  // namespace drillkit::pbkdf2
