#pragma once

#include <cstdint>

namespace synth {

/// White noise from our own splitmix64, so one seed writes the same clip bytes on every machine.
class NoiseSource {
 public:
  explicit NoiseSource(std::uint64_t seed) : state_(seed) {}

  /// A sample uniformly spread over [-1, 1).
  double next();

 private:
  std::uint64_t state_;
};

}  // namespace synth
