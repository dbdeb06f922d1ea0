// The raw screen's fingerprint must be the published FNV-1a, so that another runner (a script,
// another build's test) can compute the same figure.
#include "content_hash.h"

#include <gtest/gtest.h>

namespace {

TEST(ContentHash, MatchesTheKnownFnv1a64Values) {
  EXPECT_EQ(replay::hash_text(replay::fnv1a_64("")), "cbf29ce484222325");
  EXPECT_EQ(replay::hash_text(replay::fnv1a_64("a")), "af63dc4c8601ec8c");
  EXPECT_EQ(replay::hash_text(replay::fnv1a_64("foobar")), "85944171f73967e8");
}

}  // namespace
