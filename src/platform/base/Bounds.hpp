#pragma once

#include "platform/base/Vec2.hpp"

namespace platform {

/// An axis-aligned box in world space, given by its centre and half extents.
struct Bounds {
  Vec2 center;
  Vec2 extents;  // half width, half height
};

}  // namespace platform
