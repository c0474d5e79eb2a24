#include "NoiseSource.hpp"

namespace synth {

double NoiseSource::next() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The top 53 bits fill a double's mantissa exactly: no rounding differs between machines.
  return static_cast<double>(z >> 11) * 0x1.0p-52 - 1.0;
}

}  // namespace synth
