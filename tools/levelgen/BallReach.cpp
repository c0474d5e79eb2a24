#include "BallReach.hpp"

#include <cmath>

namespace levelgen {

BallReach::BallReach(const std::array<Ball, 3>& balls, float radius, float damping)
    : balls_(balls), touching_(2 * radius), damping_(damping) {}

bool BallReach::apart(int a, int b, float reachA, float reachB) const {
  float gap = (balls_[a].position - balls_[b].position).length() - touching_;
  return gap - kGapMargin > kReachMargin * (reachA + reachB);
}

float BallReach::reach(unsigned group) const {
  float energy = 0;
  for (int i = 0; i < 3; ++i) {
    platform::Vec2 v = balls_[i].velocity;
    if (group & (1u << i)) energy += v.x * v.x + v.y * v.y;
  }
  return std::sqrt(energy) / damping_;
}

bool BallReach::outOfReach(int object) const {
  const int cue = 0, o = object, t = 3 - object;
  const unsigned C = 1u << cue, O = 1u << o, T = 1u << t;
  // Each on its own: no two balls ever meet.
  float rc = reach(C), ro = reach(O), rt = reach(T);
  // Every way below takes the cue ball and the object ball at least this far.
  if (!apart(cue, o, rc, ro)) return false;
  if (apart(cue, o, rc, ro) && apart(cue, t, rc, rt) && apart(o, t, ro, rt)) return true;
  // The third ball with the cue ball, the object ball alone.
  float rct = reach(C | T);
  if (apart(cue, o, rct, ro) && apart(t, o, rct, ro)) return true;
  // The third ball with the object ball, the cue ball alone.
  float rot = reach(O | T);
  if (apart(cue, o, rc, rot) && apart(cue, t, rc, rot)) return true;
  // All together: the two speeds add up to at most sqrt(2) times the speed of all the energy.
  float all = reach(C | O | T);
  return apart(cue, o, 0.0f, std::sqrt(2.0f) * all);
}

}  // namespace levelgen
