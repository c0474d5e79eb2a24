#pragma once

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"

namespace menus {

/// The press-and-release test every on-screen button repeats: a press inside arms it for good,
/// and a release inside an armed button is a click. The hit rectangle is the sprite's half
/// extents, measured once, times the button's factor; its edges are outside.
struct SpriteButton {
  /// Half extents of the button's own sprite.
  static platform::Vec2 measure(const platform::Behaviour& b) {
    return b.gameObject().sprite()->visibleBounds().extents;
  }

  static bool inside(platform::Vec2 p, platform::Vec3 c, platform::Vec2 size, float factor) {
    return p.x < c.x + factor * size.x && p.x > c.x - factor * size.x && p.y < c.y + factor * size.y &&
           p.y > c.y - factor * size.y;
  }

  /// One frame of the test; true when a click completes in this frame.
  static bool clicked(const platform::Behaviour& b, platform::Vec2 size, bool& armed, float factor) {
    platform::Vec2 p = b.pointerWorld();
    bool in = inside(p, b.gameObject().position(), size, factor);
    if (b.input().pointerPressed() && in) armed = true;
    // A pressed look while a press that began here is held on the button.
    if (platform::Sprite* s = b.gameObject().sprite()) {
      float shade = armed && b.input().pointerHeld() && in ? 0.78f : 1.0f;
      s->tint = {shade, shade, shade, s->tint.a};
    }
    return b.input().pointerReleased() && in && armed;
  }
};

}  // namespace menus
