#pragma once

#include "platform/physics/PhysicsMaterial.hpp"

class b2Fixture;

namespace platform {

/// A fixture as the physics sees it: what it is made of and whether rays and contacts meet it.
/// Switching it off or on is seen by ray casts at once but reaches Box2D only just before the
/// next advance, so turning it off and on again between two advances loses no contact and
/// reports none twice. The scene's colliders are shapes of their objects.
class PhysicsShape {
 public:
  PhysicsShape(b2Fixture* fixture, PhysicsMaterial material) : fixture_(fixture), material_(material) {}
  PhysicsShape(const PhysicsShape&) = delete;
  PhysicsShape& operator=(const PhysicsShape&) = delete;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on) { enabled_ = on; }
  b2Fixture* fixture() const { return fixture_; }
  /// The surface it was made with; a contact reads its restitution from here at every step.
  const PhysicsMaterial& material() const { return material_; }

  /// Brings Box2D's filter in line with the enabled flag; called between advances only.
  void syncToPhysics() {
    if (enabled_ != applied_) applyEnabled();
  }
  /// Whether the ray cast and Box2D should see this shape now.
  virtual bool live() const { return enabled_; }

 protected:
  ~PhysicsShape() = default;

 private:
  void applyEnabled();

  b2Fixture* fixture_;
  PhysicsMaterial material_;
  bool enabled_ = true;
  bool applied_ = true;
};

}  // namespace platform
