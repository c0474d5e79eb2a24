/*
 * Drags the object with the pointer. The first step of a hold decides whether the pointer grabbed
 * the object, and the later steps keep that answer until the release.
 */
#include "table/PlayerMovement.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"

namespace table {

namespace {
// Both edges are left out: with c = 1 and half = 2, p must lie strictly between -1 and 3.
bool within(float p, float c, float half) { return (p >= c && p < c + half) || (p <= c && p > c - half); }
}  // namespace

void PlayerMovement::onCreate() { playerSize = gameObject().sprite()->visibleBounds().extents; }

void PlayerMovement::onPhysicsStep() {
  if (!input().pointerHeld()) {
    wasJustClicked = true;
    return;
  }
  platform::Vec2 p = pointerWorld();
  platform::Vec3 c = gameObject().position();
  if (wasJustClicked) {
    wasJustClicked = false;
    canMove = within(p.x, c.x, playerSize.x) && within(p.y, c.y, playerSize.y);
    if (!canMove) return;
  } else if (!canMove) {
    return;
  }
  gameObject().setPosition({p.x, p.y, 0});
}

}  // namespace table
