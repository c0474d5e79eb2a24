#pragma once

#include "platform/physics/PhysicsShape.hpp"

namespace platform {

class GameObject;

/// A circle or chain fixture of an object's body, live while it is enabled and its object active.
class Collider final : public PhysicsShape {
 public:
  enum class Shape { Circle, Chain };

  Collider(GameObject& owner, b2Fixture* fixture, Shape shape, PhysicsMaterial material = {})
      : PhysicsShape(fixture, material), owner_(owner), shape_(shape) {}

  Shape shape() const { return shape_; }
  GameObject& owner() const { return owner_; }
  /// The collider a shape of the scene is.
  static Collider& of(PhysicsShape& shape) { return static_cast<Collider&>(shape); }
  bool live() const override;

 private:
  GameObject& owner_;
  Shape shape_;
};

}  // namespace platform
