#pragma once

#include "platform/base/Vec2.hpp"
#include "platform/physics/PhysicsMaterial.hpp"

namespace table {

/// The table's size and feel, in one place: the scene is built from these values and the level
/// generator and the measuring tools read them from here.
struct TableTuning {
  /// Centre of the playing area (the cloth inside the cushions) and its half size: 12 x 6.
  static constexpr platform::Vec2 kCenter{-0.9f, -0.6f};
  static constexpr platform::Vec2 kHalfCloth{6.0f, 3.0f};
  static constexpr float kBallRadius = 0.2f;
  static constexpr float kBallMass = 1.0f;
  /// Box2D linear damping stands in for the cloth's rolling resistance.
  static constexpr float kBallDamping = 0.85f;
  /// The force of a full pull of the power slider; a pull of strength s (0 to 1) strokes with
  /// s * kMaxForce.
  static constexpr float kMaxForce = 20.0f;
  /// Scales every stroke: a full stroke (kMaxForce for one 0.02 s step) starts the ball at
  /// kMaxForce * kStrokeScale * 0.02 / mass units per second.
  static constexpr float kStrokeScale = 100.0f;
  static constexpr platform::PhysicsMaterial kBallMaterial{0.05f, 0.94f, 0.02f};
  static constexpr platform::PhysicsMaterial kCushionMaterial{0.1f, 0.78f, 0.02f};

  static constexpr float top() { return kCenter.y + kHalfCloth.y; }
  static constexpr float bottom() { return kCenter.y - kHalfCloth.y; }
  static constexpr float left() { return kCenter.x - kHalfCloth.x; }
  static constexpr float right() { return kCenter.x + kHalfCloth.x; }
};

}  // namespace table
