#pragma once
// Secrets of the server, all through libsodium: random tokens, the hashes under which the
// store keeps tokens (never a token itself), teachers' passwords as Argon2id, and class codes.

#include <optional>
#include <string>
#include <string_view>

namespace school_server {

// Starts libsodium; false when it cannot (no random source).
bool init_secrets();

// 32 random bytes as 43 characters of URL-safe base64: a session, device or CSRF token.
std::string new_token();
// The hash the store keeps for a token: BLAKE2b-256, in hexadecimal.
std::string token_hash(std::string_view token);

// crypto_pwhash_str (Argon2id) at libsodium's interactive cost; nullopt when the memory for
// it cannot be had.
std::optional<std::string> password_hash(std::string_view password);
bool password_matches(const std::string& hash, std::string_view password);

// The letters of a class code: no 0/O, 1/I/L look-alikes.
inline constexpr std::string_view class_code_letters = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t class_code_length = 7;
std::string new_class_code();
// The code as it is shown: "K7Q-4MZP".
std::string shown_class_code(std::string_view code);
// The code as typed ("k7q-4mzp", " K7Q4MZP ") as it is stored, or nullopt when it cannot be
// one.
std::optional<std::string> typed_class_code(std::string_view typed);

// Whether two secrets are equal, in a time that does not depend on where they differ.
bool same_secret(std::string_view a, std::string_view b);

}  // namespace school_server
