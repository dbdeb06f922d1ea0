#pragma once
// The tutors' random stream: uniform values in [0, 1), seeded from the clock reading.

#include <cstdint>
#include <random>

namespace drillkit {

class Random {
 public:
  void seed(double seed_value);
  // Uniform in [0, 1) in single precision; never 1.
  float next();

 private:
  std::mt19937 engine_{0};
};

}  // namespace drillkit
