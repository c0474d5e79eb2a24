#pragma once

#include "platform/base/Vec2.hpp"

class b2Body;

namespace platform {

class GameObject;

/// A Box2D body that carries its object: after each advance the object takes the body's place.
class RigidBody {
 public:
  enum class Kind { Static, Kinematic, Dynamic };

  RigidBody(GameObject& owner, b2Body* body) : owner_(owner), body_(body) {}

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;
  void setAngularVelocity(float radiansPerSecond);
  /// Ordinary force mode: acts at the next advance, Δv = F·dt/m, then is cleared.
  void addForce(Vec2 force);
  void addImpulse(Vec2 impulse);
  float mass() const;
  /// Keeps the centre of mass and scales the rotational inertia with the new mass.
  void setMass(float mass);
  float linearDamping() const;
  void setLinearDamping(float damping);
  /// The cloth under a ball: a deceleration (units/s^2) against its motion, taken off its speed
  /// before every advance; a body slower than one step of it stops there. 0 (the default): none.
  float rollingResistance() const { return rolling_; }
  void setRollingResistance(float deceleration) { rolling_ = deceleration; }
  void setAngularDamping(float damping);
  void setBullet(bool bullet);
  bool isBullet() const;
  void setFixedRotation(bool fixed);

  GameObject& owner() const { return owner_; }
  b2Body* body() const { return body_; }

 private:
  GameObject& owner_;
  b2Body* body_;
  float rolling_ = 0;
};

}  // namespace platform
