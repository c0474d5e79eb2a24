#pragma once

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/Scene.hpp"

namespace menus {

/// World x of the screen's left and right edges, through the scene's camera: the edges of what a
/// notch or rounded corners leave of the screen (its safe area), which is all of it on a desktop.
struct ScreenEdges {
  float left;
  float right;

  static ScreenEdges of(const platform::Behaviour& b) {
    const platform::Input& in = b.input();
    const platform::Camera& cam = b.scene().camera();
    int w = in.screenWidth(), h = in.screenHeight();
    platform::SafeArea safe = in.safeArea();
    return {cam.screenToWorld({safe.left, 0}, w, h).x, cam.screenToWorld({w - safe.right, 0}, w, h).x};
  }
};

}  // namespace menus
