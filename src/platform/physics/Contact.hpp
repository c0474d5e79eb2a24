#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

#include "platform/base/Vec2.hpp"

namespace platform {

class GameObject;

/// One point of a contact, with the surface normal pointing from the other object toward this one.
struct ContactPoint {
  Vec2 point;
  Vec2 normal;
};

/// The points of one contact: two at most, as a Box2D manifold has. Held in place, so reporting
/// a contact allocates nothing.
class ContactPoints {
 public:
  static constexpr std::size_t kMax = 2;

  ContactPoints() = default;
  ContactPoints(std::initializer_list<ContactPoint> points) {
    for (const ContactPoint& p : points) push_back(p);
  }

  void push_back(const ContactPoint& p) {
    if (count_ < kMax) points_[count_++] = p;
  }
  bool empty() const { return count_ == 0; }
  std::size_t size() const { return count_; }
  const ContactPoint& operator[](std::size_t i) const { return points_[i]; }
  const ContactPoint* begin() const { return points_.data(); }
  const ContactPoint* end() const { return points_.data() + count_; }
  ContactPoint* begin() { return points_.data(); }
  ContactPoint* end() { return points_.data() + count_; }

 private:
  std::array<ContactPoint, kMax> points_{};
  std::size_t count_ = 0;
};

/// A contact that began during the last physics advance, as seen from one of its two objects.
struct Contact {
  GameObject* other = nullptr;
  ContactPoints points;
};

}  // namespace platform
