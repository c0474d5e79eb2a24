#pragma once

#include <cmath>
#include <cstdint>

namespace levelgen {

/// splitmix64: a tiny random source whose output is fixed by its arithmetic alone, not by the
/// standard library, so a seed deals the same levels with any compiler.
class Mixer {
 public:
  explicit Mixer(std::uint64_t state) : state_(state) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  /// Uniform in [0, 1).
  double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
  /// A unit vector picked evenly round the circle, by rejection rather than trigonometry, so no
  /// maths library can change it.
  void direction(double& dx, double& dy) {
    double len2 = 0;
    do {
      dx = between(-1, 1);
      dy = between(-1, 1);
      len2 = dx * dx + dy * dy;
    } while (len2 > 1 || len2 < 0.01);
    double len = std::sqrt(len2);
    dx /= len;
    dy /= len;
  }

 private:
  std::uint64_t state_;
};

}  // namespace levelgen
