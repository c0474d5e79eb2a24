#pragma once

#include <box2d/b2_world_callbacks.h>

#include <memory>
#include <vector>

#include "platform/base/Vec2.hpp"
#include "platform/physics/Contact.hpp"
#include "platform/physics/RayHit.hpp"

class b2World;
class b2Body;

namespace platform {

class Collider;
class GameObject;

/// The scene's Box2D world: no gravity (the table is seen from above), a fixed advance, and
/// contact-begin reports gathered during the advance and handed out after it.
class Physics : private b2ContactListener {
 public:
  static constexpr float kStep = 0.02f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  Physics();
  ~Physics() override;

  b2World& world() { return *world_; }
  void registerCollider(Collider& collider) { colliders_.push_back(&collider); }
  void registerBody(GameObject& object) { bodies_.push_back(&object); }

  /// One advance: applies switched colliders and object activity, steps Box2D, moves the objects
  /// to their bodies. Returns the contacts that began, as pairs (a, b) in report order; the list
  /// is kept from one advance to the next (so an advance allocates nothing once the table has
  /// seen its busiest step) and holds until the next.
  struct Began {
    GameObject* a;
    GameObject* b;
    ContactPoints points;  // normals point from a to b
  };
  const std::vector<Began>& advance();

  /// The first live collider along the ray from origin in direction, of unlimited length. A live
  /// circle that contains the origin is met at the origin.
  RayHit raycast(Vec2 origin, Vec2 direction) const;

 private:
  void BeginContact(b2Contact* contact) override;
  float reachFrom(Vec2 origin) const;

  std::unique_ptr<b2World> world_;
  std::vector<Collider*> colliders_;
  std::vector<GameObject*> bodies_;
  std::vector<Began> began_;
};

}  // namespace platform
