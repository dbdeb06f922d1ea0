// PBKDF2 and the random salt from the browser's Web Crypto (also node's, where the browser
// build runs headless). The derivation is asynchronous there: the program waits for it as it
// waits for a key, giving the page its turn.

#include <emscripten.h>

#include <array>

#include "pbkdf2.h"

namespace drillkit::pbkdf2 {
namespace {

// A base64 text of at most 64 bytes, with its padding, fits with room to spare.
using Base64Buffer = std::array<char, 128>;

// clang-format off
EM_ASYNC_JS(int, js_pbkdf2_sha256, (const char* secret, int secret_size, const char* salt_base64,
                                    int iterations, int hash_bytes, char* out, int out_size), {
  try {
    const subtle = globalThis.crypto.subtle;
    const salt = Uint8Array.from(atob(UTF8ToString(salt_base64)), (c) => c.charCodeAt(0));
    const key = await subtle.importKey("raw", HEAPU8.slice(secret, secret + secret_size),
                                       "PBKDF2", false, ["deriveBits"]);
    const bits = await subtle.deriveBits({name: "PBKDF2", hash: "SHA-256", salt, iterations},
                                         key, 8 * hash_bytes);
    stringToUTF8(btoa(String.fromCharCode(...new Uint8Array(bits))), out, out_size);
    return 1;
  } catch (error) {
    return 0;
  }
});

EM_JS(int, js_random_base64, (int count, char* out, int out_size), {
  try {
    const bytes = globalThis.crypto.getRandomValues(new Uint8Array(count));
    stringToUTF8(btoa(String.fromCharCode(...bytes)), out, out_size);
    return 1;
  } catch (error) {
    return 0;
  }
});
// clang-format on

}  // namespace

std::optional<std::string> sha256_base64(std::string_view secret, std::string_view salt_base64,
                                         int iterations, std::size_t hash_bytes) {
  Base64Buffer out{};
  const std::string salt(salt_base64);
  if (4 * ((hash_bytes + 2) / 3) >= out.size() ||
      js_pbkdf2_sha256(secret.data(), static_cast<int>(secret.size()), salt.c_str(), iterations,
                       static_cast<int>(hash_bytes), out.data(), static_cast<int>(out.size())) == 0)
    return std::nullopt;
  return std::string(out.data());
}

std::optional<std::string> random_base64(std::size_t count) {
  Base64Buffer out{};
  if (4 * ((count + 2) / 3) >= out.size() ||
      js_random_base64(static_cast<int>(count), out.data(), static_cast<int>(out.size())) == 0)
    return std::nullopt;
  return std::string(out.data());
}

}  // namespace drillkit::pbkdf2
