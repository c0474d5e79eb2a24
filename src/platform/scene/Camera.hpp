#pragma once

#include "platform/base/Vec2.hpp"
#include "platform/scene/Input.hpp"

namespace platform {

/// Orthographic view looking down on the table: a fixed world height fills the screen's height,
/// the visible width follows the screen's aspect. World y points up, screen y down.
class Camera {
 public:
  float worldHeight = 10.0f;
  Vec2 center;

  double pixelsPerUnit(int screenHeight) const { return screenHeight / static_cast<double>(worldHeight); }

  Vec2 screenToWorld(ScreenPoint p, int screenWidth, int screenHeight) const {
    double ppu = pixelsPerUnit(screenHeight);
    return {static_cast<float>((p.x - screenWidth / 2.0) / ppu + center.x),
            static_cast<float>((screenHeight / 2.0 - p.y) / ppu + center.y)};
  }

  ScreenPoint worldToScreen(Vec2 w, int screenWidth, int screenHeight) const {
    double ppu = pixelsPerUnit(screenHeight);
    return {(static_cast<double>(w.x) - center.x) * ppu + screenWidth / 2.0,
            screenHeight / 2.0 - (static_cast<double>(w.y) - center.y) * ppu};
  }
};

}  // namespace platform
