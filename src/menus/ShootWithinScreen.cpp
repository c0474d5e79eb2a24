/*
 * Moves an object that overlaps the right screen edge back inside, with a gap.
 */
#include "menus/ShootWithinScreen.hpp"

#include "menus/ScreenEdges.hpp"
#include "platform/scene/GameObject.hpp"

namespace menus {

void ShootWithinScreen::onCreate() {
  float e = gameObject().sprite()->visibleBounds().extents.x;
  float right = ScreenEdges::of(*this).right;
  platform::Vec3 p = gameObject().position();
  // With right 9 and e 1, x 8.5 becomes 7.5.
  if (p.x + e > right) gameObject().setPosition({right - e - 0.5f * e, p.y, p.z});
}

}  // namespace menus
