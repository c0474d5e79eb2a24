#pragma once

#include <vector>

#include "platform/base/Vec2.hpp"

namespace platform {

class GameObject;

/// One point of a contact, with the surface normal pointing from the other object toward this one.
struct ContactPoint {
  Vec2 point;
  Vec2 normal;
};

/// A contact that began during the last physics advance, as seen from one of its two objects.
struct Contact {
  GameObject* other = nullptr;
  std::vector<ContactPoint> points;
};

}  // namespace platform
