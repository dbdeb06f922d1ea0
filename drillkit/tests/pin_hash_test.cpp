// PIN hashes: the stored form every part of the suite checks, made and checked here.
#include "drillkit/pin_hash.h"

#include <gtest/gtest.h>

#include "drillkit/pin_check.h"

namespace drillkit {
namespace {

// Made by another PBKDF2-HMAC-SHA256 (Python's hashlib) with the salt bytes 0 to 15, so that
// this build is checked against the stored form rather than against itself.
constexpr std::string_view hash_of_1234 =
    "pbkdf2-sha256$1000$AAECAwQFBgcICQoLDA0ODw==$IkDqKiJ1SjxGEDVu+OTXrPJa8qw9LRGGbel6i3gSxSw=";

TEST(PinHash, StoredFormsThatAreAndAreNotHashes) {
  struct Case {
    std::string stored;
    bool is_hash;
  };
  // The salt and hash are those of hash_of_1234, held apart so that a row can spoil one field and
  // leave the rest valid.
  const std::string salt = "AAECAwQFBgcICQoLDA0ODw==";
  const std::string hash = "IkDqKiJ1SjxGEDVu+OTXrPJa8qw9LRGGbel6i3gSxSw=";
  // The iteration count is accepted from 1000 to 10000000, and the rows just outside, 999 and
  // 10000001, fail. It must be bare digits, so "+1000" and "1000x" fail too.
  const Case cases[] = {
      {std::string(hash_of_1234), true},
      {"pbkdf2-sha256$10000000$" + salt + "$" + hash, true},
      {"pbkdf2-sha256$10000001$" + salt + "$" + hash, false},
      {"pbkdf2-sha256$999$" + salt + "$" + hash, false},
      {"pbkdf2-sha256$+1000$" + salt + "$" + hash, false},
      {"pbkdf2-sha256$1000x$" + salt + "$" + hash, false},
      {"pbkdf2-sha512$1000$" + salt + "$" + hash, false},
      {"pbkdf2-sha256$1000$" + salt + "$", false},
      {"pbkdf2-sha256$1000$" + salt, false},
      {"pbkdf2-sha256$1000$AAECAw==$" + hash, false},  // a salt of 4 bytes
      {"pbkdf2-sha256$1000$" + salt + "$" + hash + "$x", false},
      {"pbkdf2-sha256$1000$" + salt + "$IkDq*iJ1SjxGEDVu+OTXrPJa8qw9LRGGbel6i3gSxSw=", false},
      {"pbkdf2-sha256$1000$" + salt + "$IkDqKiJ1SjxGEDVu+OTXrPJa8qw9LRGGbel6i3gSxS", false},
      {"1234", false},
      {"", false},
  };
  for (const Case& c : cases) {
    const auto parts = parse_pin_hash(c.stored);
    EXPECT_EQ(parts.has_value(), c.is_hash) << c.stored;
    // A form that parses must also be written back character for character, so parsing may not
    // lose or tidy anything.
    if (parts) {
      EXPECT_EQ(pin_hash_text(*parts), c.stored);
    }
  }
}

TEST(PinHash, APinIsFourDigits) {
  for (const char* pin : {"1234", "0000"}) EXPECT_TRUE(is_pin(pin)) << pin;
  // The last text is four Arabic-Indic digits, each two bytes long in UTF-8: only the digits 0 to
  // 9 of ASCII count.
  for (const char* text : {"", "123", "12345", "12a4", " 123", "١٢٣٤"})
    EXPECT_FALSE(is_pin(text)) << text;
}

TEST(PinCheck, ChecksAHashMadeElsewhere) {
  EXPECT_TRUE(pin_matches("1234", hash_of_1234));
  // Besides wrong digits, the list has the right PIN cut short and the right PIN with a digit
  // added, so a match on a common beginning is not enough.
  for (const char* wrong : {"1235", "4321", "123", "12340", ""})
    EXPECT_FALSE(pin_matches(wrong, hash_of_1234)) << wrong;
  EXPECT_FALSE(pin_matches("1234", "1234")) << "a PIN kept in the clear is no hash";
}

TEST(PinCheck, MakesHashesWithTheirOwnSalt) {
  // The same PIN is hashed twice, so a difference between the two texts can come only from the
  // salt.
  const auto first = make_pin_hash("2468");
  const auto second = make_pin_hash("2468");
  ASSERT_TRUE(first && second);
  // The new hash goes through the same parser as the stored ones, which ties make_pin_hash to the
  // form that parse_pin_hash accepts, with the sizes and iteration count named by the constants.
  const auto parts = parse_pin_hash(*first);
  ASSERT_TRUE(parts) << *first;
  EXPECT_EQ(parts->iterations, pin_hash_iterations);
  EXPECT_EQ(base64_size(parts->salt_base64), pin_salt_bytes);
  EXPECT_EQ(base64_size(parts->hash_base64), pin_hash_bytes);
  EXPECT_NE(*first, *second) << "each hash has a salt of its own";
  EXPECT_TRUE(pin_matches("2468", *first));
  EXPECT_TRUE(pin_matches("2468", *second));
  EXPECT_FALSE(pin_matches("2469", *first));
}

}  // namespace
}  // namespace drillkit
