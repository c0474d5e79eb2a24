#pragma once

namespace platform {

/// Surface of a collider. Box2D's default restitution threshold is 1 unit/s, which would make
/// slow balls stop dead against the cushion; lower it for balls and cushions.
struct PhysicsMaterial {
  float friction = 0.2f;
  float restitution = 0.0f;
  float restitutionThreshold = 1.0f;
};

}  // namespace platform
