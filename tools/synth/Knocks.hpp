#pragma once

#include "Clip.hpp"

namespace synth {

// What the table and the menus sound like as they are played.
Clip cueHit();
Clip ballHit();
Clip noWin();
Clip tic();
Clip silence();

}  // namespace synth
