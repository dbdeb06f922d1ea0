#pragma once
// A class's PINs: 4 digits a student types after picking their name, kept only as a PBKDF2
// hash in the stored form that the desktop, the page and the school server all check:
//     pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// (PBKDF2-HMAC-SHA256, standard base64 with padding). The text form is plain data and lives
// here; making and checking a hash need the platform's cryptography (the library
// drillkit_pin: OpenSSL's libcrypto on the desktop, Web Crypto in the browser).

#include <optional>
#include <string>
#include <string_view>

namespace drillkit {

inline constexpr std::size_t pin_digits = 4;
// Iterations of a new hash, as current advice for PBKDF2-HMAC-SHA256 has it; a stored hash
// says its own count, which a check takes within the bounds below.
inline constexpr int pin_hash_iterations = 600000;
inline constexpr int pin_hash_min_iterations = 1000;
// A class folder that students can write may hold any text; a higher count would hold the
// launcher up for minutes.
inline constexpr int pin_hash_max_iterations = 10000000;
inline constexpr std::size_t pin_salt_bytes = 16;
inline constexpr std::size_t pin_hash_bytes = 32;

// Whether the text is a PIN: exactly four digits.
bool is_pin(std::string_view text);

// A stored hash taken apart.
struct PinHashParts {
  int iterations = 0;
  std::string salt_base64;
  std::string hash_base64;
};
// The parts of a stored hash; nothing when the text is not one (another scheme, a count out of
// bounds, a part that is not base64).
std::optional<PinHashParts> parse_pin_hash(std::string_view stored);
std::string pin_hash_text(const PinHashParts& parts);

// How many bytes a standard base64 text (with its padding) stands for; nothing when it is not
// one.
std::optional<std::size_t> base64_size(std::string_view text);

}  // namespace drillkit
