#pragma once

#include "platform/scene/GameObject.hpp"

namespace table {

/// The table's playing area in world coordinates, read from the four markers under a holder:
/// child 0's y is Up, child 1's y is Down, child 2's x is Left, child 3's x is Right.
struct Boundary {
  float Up = 0;
  float Down = 0;
  float Left = 0;
  float Right = 0;

  static Boundary from(const platform::GameObject& holder) {
    return {holder.child(0)->position().y, holder.child(1)->position().y, holder.child(2)->position().x,
            holder.child(3)->position().x};
  }
  /// Strictly inside: a point on a bound line is outside.
  bool contains(platform::Vec2 p) const { return p.x > Left && p.x < Right && p.y < Up && p.y > Down; }
};

}  // namespace table
