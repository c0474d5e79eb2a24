#pragma once

#include <array>

#include "platform/base/Vec2.hpp"

namespace levelgen {

/// How far the three balls of a shot can still go, from where they are and how fast they move:
/// tells when the cue ball can no longer touch an object ball, however the shot plays on.
///
/// The cloth takes the same speed off a rolling ball every step and damping then the same share
/// of what is left, so from speed v a ball travels at most `travel(v)`; a cushion or a collision
/// never adds energy. Balls that never meet keep their own speeds, so two balls that cannot meet
/// even at full speed never will, and a group of balls that nothing outside it can reach keeps
/// its energy to itself: any of them is at most as fast as the whole group's energy allows, and
/// that energy falls at least as fast as a single ball's would (see `travel`). A ball on its own
/// keeps to a straight line until it meets a cushion: nothing but the cloth acts on it, and the
/// cloth only slows it; whatever of its travel is left after that, it may go any way. The cue ball cannot touch an
/// object ball when some split of the three into groups keeps the two apart, or, all three in one group, when the two
/// together cannot close the gap.
class BallReach {
 public:
  /// Ball 0 is the cue ball, 1 and 2 the object balls.
  struct Ball {
    platform::Vec2 position;
    platform::Vec2 velocity;
  };
  /// What slows a ball, step by step: before each step of `step` seconds its speed falls by
  /// `rolling` x `step` (not below 0), then it is divided by 1 + `damping` x `step`.
  struct Cloth {
    float rolling;
    float damping;
    float step;
  };
  /// The cloth inside the cushions, by its edges.
  struct Cushions {
    float left, right, bottom, top;
  };
  BallReach(const std::array<Ball, 3>& balls, float radius, Cloth cloth, Cushions cushions);

  /// True when the cue ball can no longer touch object ball 1 or 2 in this shot.
  bool outOfReach(int object) const;

  /// The farthest a ball starting at `speed` goes on the cloth, bounced or not. Holds as well
  /// for any ball of a group whose energy is that of one ball at `speed`, as long as the table
  /// stops every ball slower than one step of rolling resistance, as its rest test does.
  static float travel(float speed, Cloth cloth);

  /// Every reach is taken this much longer, and every gap this much shorter, for what the
  /// solver does beyond the ideal: its position corrections and time-of-impact substeps.
  static constexpr float kReachMargin = 1.15f;
  static constexpr float kGapMargin = 0.05f;

 private:
  /// Every place a ball's centre may still come to: on the segment from `from` to `to`, or within
  /// `beyond` of `to` (margins included).
  struct Path {
    platform::Vec2 from, to;
    float beyond;
  };
  /// Anywhere within its reach, any way it turns.
  Path around(int ball, float reach) const;
  /// The path of a ball that no other ball touches: straight on to a cushion, then anywhere.
  Path alone(int ball) const;
  /// How far the ball's centre goes along its way before it would touch a cushion.
  float clearRun(int ball) const;
  /// Whether two balls on these paths stay apart.
  bool apart(const Path& a, const Path& b) const;
  /// The farthest a ball can go when it has the energy of the balls in `group` (a bit mask).
  float reach(unsigned group) const;

  std::array<Ball, 3> balls_;
  float touching_;
  Cloth cloth_;
  Cushions cushions_;
};

}  // namespace levelgen
