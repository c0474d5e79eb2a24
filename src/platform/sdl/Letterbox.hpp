#pragma once

#include <SDL.h>

#include "platform/scene/Input.hpp"

namespace platform {

/// Where a scene laid out for one screen shows on a window of another size: the largest centred
/// rectangle of the layout's aspect, with bars on the two other sides, so a window resized
/// mid-scene still shows the whole scene until the next scene is laid out for it.
///
/// The game itself always sees the window's full pixels (its camera keeps the world height and
/// takes the window's aspect), so a pointer pixel is carried from what is drawn under it to the
/// game pixel its camera puts at the same world point.
class Letterbox {
 public:
  /// Output and layout sizes in pixels; a layout of 0 x 0 is the output itself.
  Letterbox(int outputWidth, int outputHeight, int layoutWidth, int layoutHeight);

  /// Where the scene is drawn, in output pixels.
  SDL_Rect viewport() const { return viewport_; }
  bool bars() const { return viewport_.w != width_ || viewport_.h != height_; }

  /// An output pixel (under the pointer) as the game's camera sees it.
  ScreenPoint toGame(ScreenPoint output) const;
  /// A game pixel back onto the output, e.g. to warp the pointer onto it.
  ScreenPoint toOutput(ScreenPoint game) const;

 private:
  int width_, height_;
  SDL_Rect viewport_;
};

}  // namespace platform
