#include "platform/physics/Physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsShape.hpp"

namespace platform {

static_assert(b2_maxManifoldPoints <= ContactPoints::kMax, "a contact's points must all fit");

namespace {

PhysicsShape* shapeOf(b2Fixture* f) { return reinterpret_cast<PhysicsShape*>(f->GetUserData().pointer); }

class ClosestLive : public b2RayCastCallback {
 public:
  RayHit hit;
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    PhysicsShape* c = shapeOf(fixture);
    if (!c || !c->live()) return -1.0f;  // not there for the ray: go on as if missing
    hit.collider = c;
    hit.point = {point.x, point.y};
    hit.normal = {normal.x, normal.y};
    return fraction;
  }
};

// How fast the two bodies close along the contact's normal at its first point; 0 if they part.
float approachSpeed(b2Contact& contact) {
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  if (contact.GetManifold()->pointCount == 0) return 0;
  b2Vec2 p = wm.points[0];
  b2Vec2 va = contact.GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(p);
  b2Vec2 vb = contact.GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(p);
  return std::max(0.0f, b2Dot(va - vb, wm.normal));  // the normal points from A to B
}

}  // namespace

class Physics::ContactLog : public b2ContactListener {
 public:
  explicit ContactLog(Physics& physics) : physics_(physics) {}
  void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override { physics_.PreSolve(contact, oldManifold); }
  void BeginContact(b2Contact* contact) override { physics_.BeginContact(contact); }

 private:
  Physics& physics_;
};

Physics::Physics() : contactLog_(std::make_unique<ContactLog>(*this)), world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  world_->SetContactListener(contactLog_.get());
  // Three balls and the four sides of the cushion can begin at most fifteen contacts in a step.
  began_.reserve(16);
}

Physics::~Physics() = default;

void Physics::syncShapes() {
  for (PhysicsShape* s : shapes_) s->syncToPhysics();
}

const std::vector<Physics::Began>& Physics::advance() {
  began_.clear();
  world_->Step(kStep, kVelocityIterations, kPositionIterations);
  return began_;
}

void Physics::roll(b2Body& body, float rollingResistance) {
  if (rollingResistance <= 0 || !body.IsEnabled()) return;
  b2Vec2 v = body.GetLinearVelocity();
  float speed = v.Length();
  if (speed == 0) return;
  // A clean stop: never turned back, only brought to rest.
  float slower = std::max(0.0f, speed - rollingResistance * kStep);
  body.SetLinearVelocity((slower / speed) * v);
}

void Physics::PreSolve(b2Contact* contact, const b2Manifold*) {
  PhysicsShape* a = shapeOf(contact->GetFixtureA());
  PhysicsShape* b = shapeOf(contact->GetFixtureB());
  if (!a || !b) return;
  float approach = approachSpeed(*contact);
  contact->SetRestitution(std::min(a->material().restitutionAt(approach), b->material().restitutionAt(approach)));
}

void Physics::BeginContact(b2Contact* contact) {
  PhysicsShape* a = shapeOf(contact->GetFixtureA());
  PhysicsShape* b = shapeOf(contact->GetFixtureB());
  if (!a || !b) return;
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  Began report{a, b, {}};
  for (int i = 0; i < contact->GetManifold()->pointCount; ++i)
    report.points.push_back({{wm.points[i].x, wm.points[i].y}, {wm.normal.x, wm.normal.y}});
  began_.push_back(report);
}

float Physics::reachFrom(Vec2 origin) const {
  float reach = 1.0f;
  for (PhysicsShape* c : shapes_) {
    b2Fixture* f = c->fixture();
    for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) {
      const b2AABB& box = f->GetAABB(i);
      float dx = std::max(std::abs(box.lowerBound.x - origin.x), std::abs(box.upperBound.x - origin.x));
      float dy = std::max(std::abs(box.lowerBound.y - origin.y), std::abs(box.upperBound.y - origin.y));
      reach = std::max(reach, std::sqrt(dx * dx + dy * dy));
    }
  }
  return reach * 2.0f + 1.0f;
}

RayHit Physics::raycast(Vec2 origin, Vec2 direction) const {
  Vec2 dir = direction.normalized();
  if (dir == Vec2{}) return {};
  for (PhysicsShape* c : shapes_) {
    if (c->live() && c->fixture()->TestPoint({origin.x, origin.y})) return {c, origin, {}};
  }
  // Box2D skips a shape whose inside the ray starts in; with the check above that only
  // concerns chains, which have no inside.
  ClosestLive callback;
  float reach = reachFrom(origin);
  world_->RayCast(&callback, {origin.x, origin.y}, {origin.x + dir.x * reach, origin.y + dir.y * reach});
  return callback.hit;
}

}  // namespace platform
