#pragma once

#include "table/BallPosition.hpp"

namespace campaign {

/// A stroke as the player gives it: the aim angle in radians as the cue stores it (from +y
/// toward +x) and the slider's strength from 0 to 1. No spin.
struct Stroke {
  float angle = 0;
  float strength = 0;

  bool operator==(const Stroke&) const = default;
};

/// One level of the catalogue: the layout the table places, the stroke that proves the level
/// solvable, and the share of grid strokes that score from the layout.
struct LevelRecord {
  table::BallPosition layout;
  Stroke stroke;
  float share = 0;

  bool operator==(const LevelRecord&) const = default;
};

}  // namespace campaign
