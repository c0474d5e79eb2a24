#pragma once

#include <cstdint>

#include "campaign/BallPosition.hpp"

namespace levelgen {

/// Deals candidate layouts: candidate i of a seed is always the same layout, whichever thread
/// deals it and in whatever order, so a catalogue depends on its seed alone.
class LayoutDealer {
 public:
  explicit LayoutDealer(std::uint64_t seed) : seed_(seed) {}

  /// A layout that keeps the layout rules, on a grid of hundredths so the file stays readable.
  /// Closeness 1 deals the three balls in a tight group, 0 anywhere on the cloth.
  campaign::BallPosition deal(std::uint64_t candidate, double closeness) const;

 private:
  std::uint64_t seed_;
};

}  // namespace levelgen
