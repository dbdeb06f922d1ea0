#include "drillkit/random.h"

#include <bit>
#include <cstdint>

namespace drillkit {

void Random::seed(double seed_value) {
  // The clock reading has a fraction: every bit of it takes part in the seed.
  engine_.seed(static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(seed_value) ^
                                          (std::bit_cast<std::uint64_t>(seed_value) >> 32)));
}

float Random::next() {
  // 24 random bits over 2^24: every value is exact in single precision and below 1.
  return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace drillkit
