#pragma once

#include "Stroke.hpp"
#include "campaign/BallPosition.hpp"

namespace levelgen {

/// One line of the catalogue: the layout the game reads, the stroke that proves it solvable and
/// the share of grid strokes that score from it.
struct LevelRecord {
  campaign::BallPosition layout;
  Stroke stroke;
  float share = 0;
};

}  // namespace levelgen
