#include "platform/sdl/WindowScale.hpp"

#include <algorithm>

namespace platform {

// A minimised window may report a size of zero; one keeps the ratios finite.
WindowScale::WindowScale(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight)
    : windowWidth_(std::max(1, windowWidth)),
      windowHeight_(std::max(1, windowHeight)),
      pixelWidth_(std::max(1, pixelWidth)),
      pixelHeight_(std::max(1, pixelHeight)) {}

ScreenPoint WindowScale::fromWindow(double x, double y) const {
  return {x * pixelWidth_ / windowWidth_, y * pixelHeight_ / windowHeight_};
}

ScreenPoint WindowScale::fromNormalized(double x, double y) const { return {x * pixelWidth_, y * pixelHeight_}; }

ScreenPoint WindowScale::toWindow(ScreenPoint pixel) const {
  return {pixel.x * windowWidth_ / pixelWidth_, pixel.y * windowHeight_ / pixelHeight_};
}

}  // namespace platform
