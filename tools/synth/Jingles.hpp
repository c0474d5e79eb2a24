#pragma once

#include "Clip.hpp"

namespace synth {

// Rewards for a scoring shot, each more festive than the last.
Clip simpleWin();
Clip bonusWin();
Clip extraBonusWin();

}  // namespace synth
