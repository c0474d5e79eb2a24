/*
 * Turns each frame's pointer state into a button's shading and clicks, testing against half
 * extents stored at creation around the object's current position.
 */
#include "platform/scene/SpriteButton.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/Sprite.hpp"

namespace platform {

// The sprite must exist by now; later changes to its scale or picture are not measured here.
void SpriteButton::onCreate() { buttonSize = gameObject().sprite()->visibleBounds().extents; }

bool SpriteButton::inside(Vec2 p, Vec3 c, Vec2 size, float factor) {
  return p.x < c.x + factor * size.x && p.x > c.x - factor * size.x && p.y < c.y + factor * size.y &&
         p.y > c.y - factor * size.y;
}

void SpriteButton::onFrame() {
  Vec2 p = pointerWorld();
  bool in = inside(p, gameObject().position(), buttonSize, hitFactor_);
  if (input().pointerPressed() && in) withinButton = true;
  // A pressed look while a press that began here is held on the button.
  if (Sprite* s = gameObject().sprite()) {
    float shade = withinButton && input().pointerHeld() && in ? 0.78f : 1.0f;
    // Red, green and blue are overwritten every frame, so only an alpha set elsewhere survives.
    s->tint = {shade, shade, shade, s->tint.a};
  }
  if (input().pointerReleased() && in && withinButton) onClick();
}

std::optional<Bounds> SpriteButton::pressZone() const {
  // Half extents of 2 with factor 1.5 reach 3 from the centre, as in onFrame.
  return Bounds{gameObject().position().xy(), buttonSize * hitFactor_};
}

}  // namespace platform
