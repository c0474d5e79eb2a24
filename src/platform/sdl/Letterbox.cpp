#include "platform/sdl/Letterbox.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform {

namespace {

int rounded(double v) { return static_cast<int>(std::lround(v)); }

SDL_Rect fitted(int width, int height, int layoutWidth, int layoutHeight) {
  if (layoutWidth <= 0 || layoutHeight <= 0) return {0, 0, width, height};
  // Compared in whole numbers, so a layout of the window's own aspect gets no one-pixel bars.
  std::int64_t wide = std::int64_t{width} * layoutHeight, tall = std::int64_t{height} * layoutWidth;
  if (wide == tall) return {0, 0, width, height};
  if (wide > tall) {
    int w = std::clamp(rounded(static_cast<double>(height) * layoutWidth / layoutHeight), 1, width);
    return {(width - w) / 2, 0, w, height};
  }
  int h = std::clamp(rounded(static_cast<double>(width) * layoutHeight / layoutWidth), 1, height);
  return {0, (height - h) / 2, width, h};
}

}  // namespace

Letterbox::Letterbox(int outputWidth, int outputHeight, int layoutWidth, int layoutHeight)
    : width_(std::max(1, outputWidth)),
      height_(std::max(1, outputHeight)),
      viewport_(fitted(width_, height_, layoutWidth, layoutHeight)) {}

// The camera puts a world point at (p - centre) * pixelsPerUnit from the centre of whatever it
// draws into, and its pixels per unit go with that area's height: the drawn area and the game's
// screen differ by one scale factor about their centres.
ScreenPoint Letterbox::toGame(ScreenPoint output) const {
  if (!bars()) return output;
  double k = static_cast<double>(height_) / viewport_.h;
  return {width_ / 2.0 + (output.x - viewport_.x - viewport_.w / 2.0) * k,
          height_ / 2.0 + (output.y - viewport_.y - viewport_.h / 2.0) * k};
}

ScreenPoint Letterbox::toOutput(ScreenPoint game) const {
  if (!bars()) return game;
  double k = static_cast<double>(viewport_.h) / height_;
  return {viewport_.x + viewport_.w / 2.0 + (game.x - width_ / 2.0) * k,
          viewport_.y + viewport_.h / 2.0 + (game.y - height_ / 2.0) * k};
}

}  // namespace platform
