/*
 * Forwards to a Box2D body it does not own, adding logic only where the mass must be kept or
 * rescaled.
 */
#include "platform/scene/RigidBody.hpp"

#include <box2d/box2d.h>

namespace platform {

Vec2 RigidBody::velocity() const {
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody::setVelocity(Vec2 v) { body_->SetLinearVelocity({v.x, v.y}); }

float RigidBody::angularVelocity() const { return body_->GetAngularVelocity(); }

void RigidBody::setAngularVelocity(float w) { body_->SetAngularVelocity(w); }

// The true wakes a sleeping body, which would otherwise ignore the force.
void RigidBody::addForce(Vec2 f) { body_->ApplyForceToCenter({f.x, f.y}, true); }

void RigidBody::addImpulse(Vec2 i) { body_->ApplyLinearImpulseToCenter({i.x, i.y}, true); }

float RigidBody::mass() const { return body_->GetMass(); }

void RigidBody::setMass(float mass) {
  b2MassData data;
  body_->GetMassData(&data);
  // A massless body counts as 1 to avoid dividing by zero. Going from mass 2 to 3 scales an
  // inertia of 0.4 to 0.6.
  float old = data.mass > 0 ? data.mass : 1.0f;
  data.I *= mass / old;
  data.mass = mass;
  body_->SetMassData(&data);
}

float RigidBody::linearDamping() const { return body_->GetLinearDamping(); }

void RigidBody::setLinearDamping(float d) { body_->SetLinearDamping(d); }

void RigidBody::setAngularDamping(float d) { body_->SetAngularDamping(d); }

void RigidBody::setBullet(bool b) { body_->SetBullet(b); }

bool RigidBody::isBullet() const { return body_->IsBullet(); }

void RigidBody::setFixedRotation(bool fixed) {
  // Box2D recomputes the mass from the fixtures here; a mass set before must survive it.
  b2MassData data;
  // Read before the switch and written back after it; the other order would save the recomputed
  // mass.
  body_->GetMassData(&data);
  body_->SetFixedRotation(fixed);
  body_->SetMassData(&data);
}

}  // namespace platform
