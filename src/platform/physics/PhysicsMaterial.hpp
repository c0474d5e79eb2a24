#pragma once

#include <algorithm>

namespace platform {

/// Surface of a collider. Box2D's default restitution threshold is 1 unit/s, which would make
/// slow balls stop dead against the cushion; lower it for balls and cushions.
///
/// Where two surfaces meet, the less lively one decides how much of the blow comes back: a
/// contact takes the smaller of the two restitutions (Box2D alone would take the larger, so a
/// lively ball would make every cushion lively too).
struct PhysicsMaterial {
  float friction = 0.2f;
  float restitution = 0.0f;
  float restitutionThreshold = 1.0f;
  /// A surface that gives back less of a harder blow, as a cushion's rubber does: from
  /// `restitution` for a touch, its restitution falls in proportion to the speed of approach,
  /// to `hardRestitution` at `hardSpeed` and beyond. A `hardSpeed` of 0 keeps it the same.
  float hardRestitution = 0.0f;
  float hardSpeed = 0.0f;

  /// The restitution for a blow at this speed of approach along the contact's normal.
  constexpr float restitutionAt(float approach) const {
    if (hardSpeed <= 0) return restitution;
    float share = std::clamp(approach / hardSpeed, 0.0f, 1.0f);
    return restitution + (hardRestitution - restitution) * share;
  }
};

}  // namespace platform
