/*
 * Makes and compares the server's tokens, password hashes and class codes. init_secrets has to
 * succeed before the other functions are used. Class codes are made without a hyphen;
 * shown_class_code adds one and typed_class_code removes it again.
 */
#include "secrets.h"

#include <sodium.h>

#include <array>
#include <cctype>

namespace school_server {

// sodium_init gives 1 when it has already run, so a repeated call also succeeds.
bool init_secrets() {
  return sodium_init() >= 0;
}

std::string new_token() {
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  std::string text(
      sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  // The buffer has 44 characters, as the macro counts the closing zero; cutting there leaves 43.
  text.resize(text.find('\0'));
  return text;
}

std::string token_hash(std::string_view token) {
  std::array<unsigned char, crypto_generichash_BYTES> hash{};
  crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(token.data()),
                     token.size(), nullptr, 0);
  std::string hex(2 * hash.size() + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), hash.data(), hash.size());
  // Drops the closing zero sodium_bin2hex wrote: 65 characters become 64.
  hex.pop_back();
  return hex;
}

std::optional<std::string> password_hash(std::string_view password) {
  std::array<char, crypto_pwhash_STRBYTES> hash{};
  if (crypto_pwhash_str(hash.data(), password.data(), password.size(),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return std::nullopt;
  // The text holds its own salt and cost, so password_matches needs nothing else.
  return std::string(hash.data());
}

bool password_matches(const std::string& hash, std::string_view password) {
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

std::string new_class_code() {
  std::string code;
  // randombytes_uniform picks each of the 31 letters equally often, which a plain remainder would
  // not.
  for (std::size_t i = 0; i < class_code_length; ++i)
    code += class_code_letters[randombytes_uniform(
        static_cast<std::uint32_t>(class_code_letters.size()))];
  return code;
}

std::string shown_class_code(std::string_view code) {
  return std::string(code.substr(0, 3)) + "-" + std::string(code.substr(3));
}

std::optional<std::string> typed_class_code(std::string_view typed) {
  std::string code;
  for (char c : typed) {
    if (c == '-' || c == ' ') continue;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (class_code_letters.find(upper) == std::string_view::npos) return std::nullopt;
    code += upper;
  }
  if (code.size() != class_code_length) return std::nullopt;
  return code;
}

bool same_secret(std::string_view a, std::string_view b) {
  // sodium_memcmp needs equal lengths, so the sizes are compared first.
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace school_server
