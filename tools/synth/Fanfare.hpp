#pragma once

#include "Clip.hpp"

namespace synth {

/// The close of a campaign: a short brass chord progression ending on a held major chord.
Clip endOfGame();

}  // namespace synth
