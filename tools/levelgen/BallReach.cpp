#include "BallReach.hpp"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

using platform::Vec2;

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// The distance from point p to the segment from a to b.
float toSegment(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len2 = dot(ab, ab);
  float t = len2 > 0 ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return (p - (a + ab * t)).length();
}

// Whether the segments ab and cd cross.
bool cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  auto side = [](Vec2 o, Vec2 p, Vec2 q) { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
  float d1 = side(c, d, a), d2 = side(c, d, b), d3 = side(a, b, c), d4 = side(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// The least distance between the segments ab and cd: 0 where they cross, else from an end of
// one to the other.
float betweenSegments(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
  if (cross(a, b, c, d)) return 0;
  return std::min({toSegment(a, c, d), toSegment(b, c, d), toSegment(c, a, b), toSegment(d, a, b)});
}

}  // namespace

BallReach::BallReach(const std::array<Ball, 3>& balls, float radius, Cloth cloth, Cushions cushions)
    : balls_(balls), touching_(2 * radius), cloth_(cloth), cushions_(cushions) {
  // Where a centre would put the ball against a cushion, with the margin to spare.
  float in = radius + kGapMargin;
  cushions_ = {cushions.left + in, cushions.right - in, cushions.bottom + in, cushions.top - in};
}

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

BallReach::Path BallReach::around(int ball, float reach) const {
  Vec2 p = balls_[ball].position;
  return {p, p, kReachMargin * reach};
}

float BallReach::clearRun(int ball) const {
  Vec2 p = balls_[ball].position, v = balls_[ball].velocity;
  float run = INFINITY;
  // Centres outside the clear box (a ball against a cushion) have no clear run at all.
  if (p.x < cushions_.left || p.x > cushions_.right || p.y < cushions_.bottom || p.y > cushions_.top) return 0;
  float speed = v.length();
  if (v.x > 0) run = std::min(run, (cushions_.right - p.x) / v.x * speed);
  if (v.x < 0) run = std::min(run, (cushions_.left - p.x) / v.x * speed);
  if (v.y > 0) run = std::min(run, (cushions_.top - p.y) / v.y * speed);
  if (v.y < 0) run = std::min(run, (cushions_.bottom - p.y) / v.y * speed);
  return run;
}

BallReach::Path BallReach::alone(int ball) const {
  Vec2 p = balls_[ball].position, v = balls_[ball].velocity;
  float speed = v.length();
  if (speed == 0) return {p, p, 0};
  // All of the ball's travel lies ahead of it, up to where it would meet a cushion.
  float reach = kReachMargin * travel(speed, cloth_);
  float straight = std::min(reach, clearRun(ball));
  return {p, p + v * (straight / speed), reach - straight};
}

bool BallReach::apart(const Path& a, const Path& b) const {
  float least = std::min({betweenSegments(a.from, a.to, b.from, b.to), toSegment(a.to, b.from, b.to) - a.beyond,
                          toSegment(b.to, a.from, a.to) - b.beyond, (a.to - b.to).length() - a.beyond - b.beyond});
  return least - touching_ - kGapMargin > 0;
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
  // Each on its own: no two balls ever meet, so each keeps to the path it has alone.
  Path pc = alone(cue), po = alone(o), pt = alone(t);
  // Every way below takes the cue ball and the object ball at least this far.
  if (!apart(pc, po)) return false;
  if (apart(pc, pt) && apart(po, pt)) return true;
  // The third ball with the cue ball, the object ball alone.
  Path ct = around(cue, reach(C | T)), tc = around(t, reach(C | T));
  if (apart(ct, po) && apart(tc, po)) return true;
  // The third ball with the object ball, the cue ball alone.
  Path ot = around(o, reach(O | T)), to = around(t, reach(O | T));
  if (apart(pc, ot) && apart(pc, to)) return true;
  // All together: the two speeds add up to at most sqrt(2) times the speed of all the energy.
  return apart(around(cue, 0), around(o, std::sqrt(2.0f) * reach(C | O | T)));
}

}  // namespace levelgen
