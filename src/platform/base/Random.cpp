/*
 * Keeps one 64-bit state that every draw advances, so results depend on the seed and the order of
 * calls. insideUnitCircle redraws until a point fits, so it uses a varying number of draws.
 */
#include "platform/base/Random.hpp"

namespace platform {

void Random::reseed(std::uint64_t seed) {
  seed_ = seed;
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  state_ = (z ^ (z >> 31)) | 1u;  // xorshift must never hold zero
}

std::uint32_t Random::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 7;
  state_ ^= state_ << 17;
  return static_cast<std::uint32_t>(state_ >> 32);
}

float Random::range(float lo, float hi) {
  double unit = static_cast<double>(next()) / 4294967295.0;  // closed [0, 1]
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * unit);
}

Vec2 Random::insideUnitCircle() {
  for (;;) {
    // Braces evaluate left to right, so x is always drawn before y.
    Vec2 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
    if (p.x * p.x + p.y * p.y <= 1.0f) return p;
  }
}

}  // namespace platform
