#pragma once

#include "platform/base/Vec2.hpp"

namespace platform {

class PhysicsShape;

/// The first shape a ray meets. Without a hit the point is (0, 0) and the shape is null.
struct RayHit {
  PhysicsShape* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
