#pragma once

#include "platform/physics/PhysicsMaterial.hpp"

class b2Fixture;

namespace platform {

class GameObject;

/// A circle or chain fixture of an object's body. Switching it off or on is seen by ray casts at
/// once but reaches Box2D only just before the next advance, so turning it off and on again
/// between two advances loses no contact and reports none twice.
class Collider {
 public:
  enum class Shape { Circle, Chain };

  Collider(GameObject& owner, b2Fixture* fixture, Shape shape, PhysicsMaterial material = {})
      : owner_(owner), fixture_(fixture), shape_(shape), material_(material) {}

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  Shape shape() const { return shape_; }
  GameObject& owner() const { return owner_; }
  b2Fixture* fixture() const { return fixture_; }
  /// The surface it was made with; a contact reads its restitution from here at every step.
  const PhysicsMaterial& material() const { return material_; }

  /// Brings Box2D's filter in line with the enabled flag; called between advances only.
  void syncToPhysics() {
    if (enabled_ != applied_) applyEnabled();
  }
  /// Whether the ray cast and Box2D should see this collider now.
  bool live() const;

 private:
  void applyEnabled();

  GameObject& owner_;
  b2Fixture* fixture_;
  Shape shape_;
  PhysicsMaterial material_;
  bool enabled_ = true;
  bool applied_ = true;
};

}  // namespace platform
