#include "table/AimGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace table {

using platform::Vec2;

namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

/// The distance along the aim to the wall ahead on one axis; never, for an aim along the other.
float toWall(float at, float step, float low, float high) {
  if (step > 0) return std::max(0.0f, (high - at) / step);
  if (step < 0) return std::max(0.0f, (low - at) / step);
  return kNever;
}

}  // namespace

AimGeometry::AimGeometry(Boundary cushions, float ballRadius)
    : centres{cushions.Up - ballRadius, cushions.Down + ballRadius, cushions.Left + ballRadius,
              cushions.Right - ballRadius},
      radius(ballRadius) {}

float AimGeometry::toCushion(Vec2 from, Vec2 direction) const {
  return std::min(toWall(from.x, direction.x, centres.Left, centres.Right),
                  toWall(from.y, direction.y, centres.Down, centres.Up));
}

float AimGeometry::toBall(Vec2 from, Vec2 direction, Vec2 ball) const {
  // |from + t direction - ball| = 2 radius, the smaller root; in double, since a nearly grazing
  // aim takes the difference of two close squares.
  double mx = double(from.x) - ball.x, my = double(from.y) - ball.y;
  double b = mx * direction.x + my * direction.y;
  double touch = 2.0 * radius;
  double c = mx * mx + my * my - touch * touch;
  if (c <= 0) return b < 0 ? 0.0f : -1.0f;  // touching already: met only by an aim into it
  double disc = b * b - c;
  if (disc < 0) return -1.0f;
  double t = -b - std::sqrt(disc);
  return t >= 0 ? static_cast<float>(t) : -1.0f;
}

AimGeometry::Contact AimGeometry::atCushion(Vec2 from, Vec2 direction) const {
  float tx = toWall(from.x, direction.x, centres.Left, centres.Right);
  float ty = toWall(from.y, direction.y, centres.Down, centres.Up);
  float t = std::min(tx, ty);
  Contact c;
  c.ghost = from + direction * t;
  // Into a corner both walls turn the ball.
  c.cueDirection = {tx <= ty ? -direction.x : direction.x, ty <= tx ? -direction.y : direction.y};
  return c;
}

AimGeometry::Contact AimGeometry::atBall(Vec2 ghost, Vec2 direction, Vec2 ball, int index) const {
  Contact c;
  c.ghost = ghost;
  c.ball = index;
  Vec2 n = (ball - ghost).normalized();
  // The tangent line, square to the line of centres: taken from n itself, so that it stays square
  // to it for the thinnest cut and the fullest hit alike.
  Vec2 side{-n.y, n.x};
  float across = direction.dot(side);
  c.objectDirection = n;
  c.objectShare = std::max(0.0f, direction.dot(n));
  c.cueDirection = across > 0 ? side : across < 0 ? side * -1.0f : Vec2{};
  c.cueShare = std::abs(across);
  return c;
}

AimGeometry::Contact AimGeometry::firstContact(Vec2 from, Vec2 direction, std::span<const Vec2> balls) const {
  float nearest = toCushion(from, direction);
  int met = kCushion;
  for (std::size_t i = 0; i < balls.size(); ++i) {
    float t = toBall(from, direction, balls[i]);
    // A ball the cue ball reaches just as it reaches the cushion is met first: it stands in front.
    if (t >= 0 && t <= nearest && (met == kCushion || t < nearest)) {
      nearest = t;
      met = static_cast<int>(i);
    }
  }
  if (met == kCushion) return atCushion(from, direction);
  return atBall(from + direction * nearest, direction, balls[static_cast<std::size_t>(met)], met);
}

}  // namespace table
