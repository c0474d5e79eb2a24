/*
 * Turns a fixture's collisions off with zeroed filter bits, and on with Box2D's default filter.
 */
#include "platform/physics/PhysicsShape.hpp"

#include <box2d/box2d.h>

namespace platform {

void PhysicsShape::applyEnabled() {
  b2Filter filter;
  if (!enabled_) {
    filter.categoryBits = 0;
    filter.maskBits = 0;
  }
  fixture_->SetFilterData(filter);
  applied_ = enabled_;
}

}  // namespace platform
