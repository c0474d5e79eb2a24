#include "BallReach.hpp"

#include <algorithm>
#include <cmath>

namespace levelgen {

BallReach::BallReach(const std::array<Ball, 3>& balls, float radius, Cloth cloth)
    : balls_(balls), touching_(2 * radius), cloth_(cloth) {}

// One step takes a speed v to v' = (v - a h) / (1 + c h) while v > a h, and the ball moves h v'
// in it. With w = v + a / c that is w' = w / (1 + c h): the speeds are r^k w - a / c, r = 1 / (1 +
// c h), a falling curve, and their sum until it reaches 0 is at most its integral:
//   h (v - (a / c) ln(1 + c v / a)) / ln(1 + c h).
// Without damping that tends to v^2 / (2 a), without rolling resistance to v / c (exactly what
// damping alone allows, sum of h v r^k); each of the three bounds the travel on its own.
//
// For a group of balls whose energy is that of one ball at V: each ball of the group moving at
// u_i >= a h loses a h of it, and then sum (u_i - a h)^2 <= (V - a h)^2 as long as sum u_i - V >=
// (m - 1) a h / 2 for the m moving balls, which holds once each of them is at least a h fast
// (sum u_i - V grows with every u_i; all at a h it is (m - sqrt m) a h). The table's rest test
// stops slower balls before the cloth acts, so V falls at least as a single ball's speed does,
// and no ball of the group goes further than a single ball at V would.
float BallReach::travel(float v, Cloth cloth) {
  const float a = cloth.rolling, c = cloth.damping, h = cloth.step;
  if (v <= 0) return 0;
  float bound = a > 0 ? v * v / (2 * a) : INFINITY;
  if (c > 0) bound = std::min(bound, v / c);
  // Where c v / a is tiny the logarithm loses every digit; the bounds above are tight there.
  if (a > 0 && c > 0 && c * v / a > 1e-3f) {
    double both = h * (v - a / c * std::log1p(static_cast<double>(c) * v / a)) / std::log1p(static_cast<double>(c) * h);
    bound = std::min(bound, static_cast<float>(both));
  }
  return bound;
}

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
  return travel(std::sqrt(energy), cloth_);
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
