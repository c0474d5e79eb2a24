/*
 * Carries a collider's enabled flag over to its Box2D fixture.
 */
#include "platform/scene/Collider.hpp"

#include <box2d/box2d.h>

#include "platform/scene/GameObject.hpp"

namespace platform {

// A default b2Filter collides normally; zero category and mask bits match nothing, so the fixture
// stays in place but makes no contacts.
void Collider::applyEnabled() {
  b2Filter filter;
  if (!enabled_) {
    filter.categoryBits = 0;
    filter.maskBits = 0;
  }
  fixture_->SetFilterData(filter);
  applied_ = enabled_;
}

bool Collider::live() const { return enabled_ && owner_.activeInHierarchy(); }

}  // namespace platform
