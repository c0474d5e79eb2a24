#pragma once

#include <cstdint>

#include "platform/base/Vec2.hpp"

namespace platform {

/// Seedable uniform random numbers. The generator is our own (splitmix64 seeding a xorshift),
/// so a seed gives the same sequence on every machine and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }

  void reseed(std::uint64_t seed);
  std::uint64_t seed() const { return seed_; }

  /// A float in the closed range [lo, hi]: both ends can come out.
  float range(float lo, float hi);

  /// A point uniformly distributed inside the unit circle.
  Vec2 insideUnitCircle();

 private:
  std::uint32_t next();
  std::uint64_t seed_ = 1;
  std::uint64_t state_ = 1;
};

}  // namespace platform
