#pragma once

#include "platform/scene/Input.hpp"

namespace platform {

/// How window coordinates (what SDL reports for the mouse) map onto the renderer's pixels. On a
/// high-DPI screen a window of 640 points may hold 1280 pixels; the game only sees pixels.
class WindowScale {
 public:
  WindowScale() = default;
  WindowScale(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

  ScreenPoint fromWindow(double x, double y) const;
  /// A touch position, given by SDL as 0..1 across the window.
  ScreenPoint fromNormalized(double x, double y) const;
  /// Back into window coordinates, e.g. to warp the mouse onto a pixel.
  ScreenPoint toWindow(ScreenPoint pixel) const;

  int pixelWidth() const { return pixelWidth_; }
  int pixelHeight() const { return pixelHeight_; }

 private:
  int windowWidth_ = 1, windowHeight_ = 1;
  int pixelWidth_ = 1, pixelHeight_ = 1;
};

}  // namespace platform
