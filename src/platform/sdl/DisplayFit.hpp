#pragma once

#include <SDL.h>

#include <vector>

#include "platform/sdl/WindowPlacement.hpp"

namespace platform {

/// A remembered window made to fit the screens there are now: one whose middle is on no screen
/// any more (a monitor unplugged, a smaller desktop) opens centred again, one larger than its
/// screen shrinks to it, and one hanging over the screen's edge moves in.
class DisplayFit {
 public:
  /// `usable` is each screen's area without panels, in desktop coordinates.
  static WindowPlacement fit(WindowPlacement wanted, const std::vector<SDL_Rect>& usable);
  /// SDL's screens as they are now; empty when it cannot tell.
  static std::vector<SDL_Rect> usableAreas();
};

}  // namespace platform
