#pragma once

#include "platform/base/Vec2.hpp"

namespace platform {

class Collider;

/// The first collider a ray meets. Without a hit the point is (0, 0) and collider is null.
struct RayHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace platform
