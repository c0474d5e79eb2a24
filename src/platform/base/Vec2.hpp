#pragma once

#include <cmath>

namespace platform {

/// A 2D vector of single-precision floats, world units unless said otherwise.
struct Vec2 {
  float x = 0;
  float y = 0;

  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) = default;

  float length() const { return std::sqrt(x * x + y * y); }
  float dot(Vec2 o) const { return x * o.x + y * o.y; }

  /// Unit vector in the same direction; a vector of length 0.00001 or less gives (0, 0),
  /// so a ball that did not move is never sent off in an arbitrary direction.
  Vec2 normalized() const {
    float len = length();
    if (len <= 1e-5f) return {};
    return {x / len, y / len};
  }

  /// Mirror of this direction about a surface with the given normal: d - 2 (d.n) n.
  Vec2 reflect(Vec2 normal) const {
    float d = 2.0f * dot(normal);
    return {x - d * normal.x, y - d * normal.y};
  }
};

/// A position with depth; z only orders drawing.
struct Vec3 {
  float x = 0;
  float y = 0;
  float z = 0;
  friend bool operator==(Vec3 a, Vec3 b) = default;
  Vec2 xy() const { return {x, y}; }
};

}  // namespace platform
