#pragma once

#include <memory>
#include <vector>

#include "platform/base/Vec2.hpp"
#include "platform/physics/Contact.hpp"
#include "platform/physics/RayHit.hpp"

class b2Body;
class b2Contact;
class b2World;
struct b2Manifold;

namespace platform {

class PhysicsShape;

/// The scene's Box2D world: no gravity (the table is seen from above), a fixed advance, and
/// contact-begin reports gathered during the advance and handed out after it. Each contact's
/// restitution is the smaller of its two surfaces' at the speed it is struck with
/// (PhysicsMaterial), and a body's rolling resistance slows it before every advance (`roll`, which
/// the scene calls for its moving bodies). Box2D itself stays behind this header: only the
/// engine's own files include it. The physics knows shapes and bodies, not the scene's objects.
class Physics {
 public:
  static constexpr float kStep = 0.02f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  Physics();
  ~Physics();

  b2World& world() { return *world_; }
  /// A shape met by rays and contacts from now on; it must outlive the world's use of it. Its
  /// fixture's user data points at it.
  void registerShape(PhysicsShape& shape) { shapes_.push_back(&shape); }
  /// Applies every switched shape's filter; just before an advance.
  void syncShapes();
  /// Takes a body's rolling resistance (units/s^2) for one step off its speed, down to a stop.
  static void roll(b2Body& body, float rollingResistance);

  /// One advance of Box2D. Returns the contacts that began, as pairs (a, b) in report order; the
  /// list is kept from one advance to the next (so an advance allocates nothing once the table
  /// has seen its busiest step) and holds until the next.
  struct Began {
    PhysicsShape* a = nullptr;
    PhysicsShape* b = nullptr;
    ContactPoints points;  // normals point from a to b
  };
  const std::vector<Began>& advance();

  /// The first live collider along the ray from origin in direction, of unlimited length. A live
  /// circle that contains the origin is met at the origin.
  RayHit raycast(Vec2 origin, Vec2 direction) const;

 private:
  class ContactLog;  // Box2D's contact listener, which passes PreSolve and BeginContact on

  /// Runs inside Step for every contact that touches, before the solver: sets its restitution.
  /// May not create, destroy or move anything.
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold);
  /// Runs inside Step for each contact that begins: only notes it down.
  void BeginContact(b2Contact* contact);
  float reachFrom(Vec2 origin) const;

  std::unique_ptr<ContactLog> contactLog_;  // outlives the world that calls it
  std::unique_ptr<b2World> world_;
  std::vector<PhysicsShape*> shapes_;
  std::vector<Began> began_;
};

}  // namespace platform
