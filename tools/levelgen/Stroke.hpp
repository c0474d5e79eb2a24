#pragma once

namespace levelgen {

/// A stroke as the player gives it: the aim angle in radians as the cue stores it (from +y
/// toward +x) and the slider's strength from 0 to 1. No spin.
struct Stroke {
  float angle = 0;
  float strength = 0;

  bool operator==(const Stroke&) const = default;
};

}  // namespace levelgen
