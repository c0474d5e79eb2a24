#pragma once

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/Scene.hpp"

namespace menus {

/// World x of the screen's left and right edges, through the scene's camera.
struct ScreenEdges {
  float left;
  float right;

  static ScreenEdges of(const platform::Behaviour& b) {
    const platform::Input& in = b.input();
    const platform::Camera& cam = b.scene().camera();
    int w = in.screenWidth(), h = in.screenHeight();
    return {cam.screenToWorld({0, 0}, w, h).x, cam.screenToWorld({static_cast<double>(w), 0}, w, h).x};
  }
};

}  // namespace menus
