#pragma once

#include <span>

#include "platform/base/Vec2.hpp"
#include "table/Boundary.hpp"

namespace table {

/// Where a stroke along the aim first meets something, from the table's geometry alone: the cue
/// ball swept along the aim as a circle of its radius (so a line that passes under a ball's edge
/// still meets the ball), the object balls as circles of the same radius, the cushions as the
/// lines a ball's centre stops short of by a radius. Nothing here runs the physics; it tells the
/// player what an ideal table would do: the object ball leaves along the line of centres, a
/// cue ball without spin along the tangent line, and a cushion mirrors the ball.
class AimGeometry {
 public:
  /// `cushions` are the cloth's edges, where the cushions' faces stand.
  AimGeometry(Boundary cushions, float ballRadius);

  struct Contact {
    /// The cue ball's centre at the first contact.
    platform::Vec2 ghost;
    /// The index of the object ball met, or kCushion when a cushion is met first.
    int ball = kCushion;
    /// Unit directions after the contact: the object ball's along the line of centres ((0, 0) at
    /// a cushion), the cue ball's along the tangent line or mirrored off the cushion ((0, 0)
    /// after a full-ball hit, which stops it).
    platform::Vec2 objectDirection;
    platform::Vec2 cueDirection;
    /// The share of the cue ball's speed each ball leaves with: the cosine and the sine of the
    /// cut angle at a ball, 0 and 1 at a cushion.
    float objectShare = 0;
    float cueShare = 1;
  };
  static constexpr int kCushion = -1;

  /// The first contact of a cue ball at `from` rolling along the unit vector `direction`. A ball
  /// it already touches counts only when the aim goes into it.
  Contact firstContact(platform::Vec2 from, platform::Vec2 direction, std::span<const platform::Vec2> balls) const;

  /// How far a ball's centre at `from` travels along the unit vector `direction` before the
  /// ball meets a cushion; 0 for a ball already at or past one it heads into.
  float toCushion(platform::Vec2 from, platform::Vec2 direction) const;

 private:
  /// The box a ball's centre stays in: the cloth's edges moved in by a radius.
  Boundary centres;
  float radius;

  /// The distance along the aim to the first touch of a ball at `ball`, or a negative number when
  /// the swept cue ball misses it.
  float toBall(platform::Vec2 from, platform::Vec2 direction, platform::Vec2 ball) const;
  Contact atCushion(platform::Vec2 from, platform::Vec2 direction) const;
  Contact atBall(platform::Vec2 ghost, platform::Vec2 direction, platform::Vec2 ball, int index) const;
};

}  // namespace table
