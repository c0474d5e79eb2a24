#pragma once

#include "campaign/BallPosition.hpp"

namespace bench {

/// One full shot as the player makes it: a layout, the cue's angle (radians, as the cue gives
/// it) and the slider's strength (0..1); and how many physics steps the real table took from the
/// stroke to rating it.
struct Shot {
  campaign::BallPosition layout;
  float angle = 0;
  float strength = 0;
  int steps = 0;
};

}  // namespace bench
