/*
 * Checks PINs and converts between a stored PIN hash and its parts, without computing any hash.
 * The stored text is the scheme, the iteration count, the salt and the hash, joined by "$".
 * parse_pin_hash accepts it only if each part passes its check, using base64_size to learn the
 * decoded lengths without decoding; pin_hash_text joins the parts again and checks nothing.
 */
#include <charconv>

#include "drillkit/pin_hash.h"

namespace drillkit {
namespace {

constexpr std::string_view scheme = "pbkdf2-sha256";

bool is_base64_character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
         c == '/';
}

}  // namespace

bool is_pin(std::string_view text) {
  if (text.size() != pin_digits) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

std::optional<std::size_t> base64_size(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  if (text.ends_with("=="))
    padding = 2;
  else if (text.ends_with('='))
    padding = 1;
  for (char c : text.substr(0, text.size() - padding))
    if (!is_base64_character(c)) return std::nullopt;
  // Four characters carry three bytes, less one for each "=": 24 characters ending in "==" give 24
  // / 4 * 3 - 2 = 16.
  return text.size() / 4 * 3 - padding;
}

std::optional<PinHashParts> parse_pin_hash(std::string_view stored) {
  const std::size_t first = stored.find('$');
  const std::size_t second = stored.find('$', first + 1);
  const std::size_t third = stored.find('$', second + 1);
  // After a failed find, npos + 1 wraps to 0 and the next search starts over, so all three
  // positions are tested before any is used.
  if (first == std::string_view::npos || second == std::string_view::npos ||
      third == std::string_view::npos || stored.substr(0, first) != scheme)
    return std::nullopt;
  const std::string_view count = stored.substr(first + 1, second - first - 1);
  PinHashParts parts;
  const auto [end, error] =
      std::from_chars(count.data(), count.data() + count.size(), parts.iterations);
  // The end must be reached too, since from_chars stops without an error at the first character
  // that is no digit.
  if (error != std::errc{} || end != count.data() + count.size() ||
      parts.iterations < pin_hash_min_iterations || parts.iterations > pin_hash_max_iterations)
    return std::nullopt;
  parts.salt_base64 = stored.substr(second + 1, third - second - 1);
  // Any further "$" lands in this part, where base64_size rejects it.
  parts.hash_base64 = stored.substr(third + 1);
  const auto salt_size = base64_size(parts.salt_base64);
  const auto hash_size = base64_size(parts.hash_base64);
  // Limits in decoded bytes: the shortest salt, 8 bytes, is 12 characters with one "=".
  if (!salt_size || *salt_size < 8 || !hash_size || *hash_size < 16 || *hash_size > 64)
    return std::nullopt;
  return parts;
}

std::string pin_hash_text(const PinHashParts& parts) {
  return std::string(scheme) + "$" + std::to_string(parts.iterations) + "$" + parts.salt_base64 +
         "$" + parts.hash_base64;
}

}  // namespace drillkit
