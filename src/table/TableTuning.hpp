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
  /// The cloth: a ball rolls against a nearly constant deceleration (units/s^2; 0.166 m/s^2 at
  /// the table's scale, inside a real cloth's 0.1-0.2) and stops cleanly, with a little damping
  /// for what a fast ball loses sliding after each blow. Together they play a launch along the
  /// table about as far and as long as on a real one (bench/feel).
  static constexpr float kRollingResistance = 0.7f;
  static constexpr float kBallDamping = 0.175f;
  /// A ball slower than this (units/s) is at rest: the shot cycle stops it dead, and a shot is
  /// rated once all three balls are.
  static constexpr float kRestSpeed = 0.04f;
  /// The force of a full pull of the power slider; a pull of strength s (0 to 1) strokes with
  /// s * kMaxForce.
  static constexpr float kMaxForce = 20.0f;
  /// Scales every stroke: a full stroke (kMaxForce for one 0.02 s step) starts the ball at
  /// kMaxForce * kStrokeScale * 0.02 / mass units per second, 21.2 (5 m/s at the table's scale),
  /// so that the pulls from a tenth to four fifths give the 0.5-4 m/s a player mostly uses.
  static constexpr float kStrokeScale = 53.0f;
  /// The balls give back nearly all of a blow between them; the cushions 0.85 of a touch,
  /// falling to 0.75 of a blow at 10 units/s (2.4 m/s) and harder. A contact takes the less
  /// lively surface's restitution.
  static constexpr platform::PhysicsMaterial kBallMaterial{0.05f, 0.94f, 0.02f};
  static constexpr platform::PhysicsMaterial kCushionMaterial{0.1f, 0.85f, 0.02f, 0.75f, 10.0f};

  static constexpr float top() { return kCenter.y + kHalfCloth.y; }
  static constexpr float bottom() { return kCenter.y - kHalfCloth.y; }
  static constexpr float left() { return kCenter.x - kHalfCloth.x; }
  static constexpr float right() { return kCenter.x + kHalfCloth.x; }
};

}  // namespace table
