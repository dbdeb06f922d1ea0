// PBKDF2 and the random salt from OpenSSL's libcrypto.

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <vector>

#include "drillkit/pin_hash.h"
#include "pbkdf2.h"

namespace drillkit::pbkdf2 {
namespace {

// Base64 spends four characters on each started group of three bytes, and EVP_EncodeBlock adds a
// closing NUL, hence the extra byte: 16 bytes need 24 + 1. The resize to the returned length drops
// that NUL again.
std::string base64_of(const std::vector<unsigned char>& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                     static_cast<int>(bytes.size()));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

// Gives nothing for text that base64_size refuses or that OpenSSL cannot decode.
std::optional<std::vector<unsigned char>> bytes_of(std::string_view base64) {
  const auto size = base64_size(base64);
  if (!size) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes; the size above does not.
  std::vector<unsigned char> bytes(base64.size() / 4 * 3);
  if (EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                      static_cast<int>(base64.size())) < 0)
    return std::nullopt;
  // Cuts off the bytes that stood for padding: 24 characters ending in "==" decode to 18 bytes, of
  // which 16 are real.
  bytes.resize(*size);
  return bytes;
}

}  // namespace

std::optional<std::string> sha256_base64(std::string_view secret, std::string_view salt_base64,
                                         int iterations, std::size_t hash_bytes) {
  const auto salt = bytes_of(salt_base64);
  if (!salt) return std::nullopt;
  std::vector<unsigned char> hash(hash_bytes);
  // OpenSSL reports success as 1, so any other result drops the half-made hash.
  if (PKCS5_PBKDF2_HMAC(secret.data(), static_cast<int>(secret.size()), salt->data(),
                        static_cast<int>(salt->size()), iterations, EVP_sha256(),
                        static_cast<int>(hash.size()), hash.data()) != 1)
    return std::nullopt;
  return base64_of(hash);
}

std::optional<std::string> random_base64(std::size_t count) {
  std::vector<unsigned char> bytes(count);
  // Without this test a failed call would pass off the zero-filled buffer as random bytes.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) return std::nullopt;
  return base64_of(bytes);
}

}  // namespace drillkit::pbkdf2
