// SplitMix64: the random numbers of the tests that check many generated cases. Small, fast, and
// the same sequence on every platform, so that a failing case can be found again by its seed.
#pragma once

#include <cstdint>

namespace hopvale::test {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
  bool Coin() { return (Next() & 1) != 0; }

 private:
  std::uint64_t state_;
};

}  // namespace hopvale::test
