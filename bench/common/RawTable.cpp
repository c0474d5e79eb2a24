/*
 * Builds a Box2D world of one cushion loop and three balls, and plays recorded shots in it. Each
 * shot resets the balls, applies the stroke as a force, then repeats stop, cloth friction and
 * world step. During the step the contact listener sets each touching pair's restitution from the
 * materials that the fixtures point to.
 */
#include "RawTable.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/Physics.hpp"
#include "table/TableTuning.hpp"

namespace bench {

namespace {

using table::TableTuning;

b2Body* makeBall(b2World& world) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  b2Body* body = world.CreateBody(&def);
  b2CircleShape shape;
  shape.m_radius = TableTuning::kBallRadius;
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.density = 1.0f;
  fixture.friction = TableTuning::kBallMaterial.friction;
  fixture.restitution = TableTuning::kBallMaterial.restitution;
  fixture.restitutionThreshold = TableTuning::kBallMaterial.restitutionThreshold;
  // Every fixture in this world must carry its material here, because the contact listener reads
  // it back through this pointer.
  fixture.userData.pointer = reinterpret_cast<uintptr_t>(&TableTuning::kBallMaterial);
  body->CreateFixture(&fixture);
  // The same order as the scene builder: mass, damping, bullet, then fixed rotation keeping the mass.
  b2MassData mass;
  body->GetMassData(&mass);
  // The inertia is scaled by the same factor as the mass: halving the mass halves it too.
  mass.I *= TableTuning::kBallMass / mass.mass;
  mass.mass = TableTuning::kBallMass;
  body->SetMassData(&mass);
  body->SetLinearDamping(TableTuning::kBallDamping);
  body->SetAngularDamping(1.0f);
  body->SetBullet(true);
  // SetFixedRotation() recomputes the mass from the fixture's density, so the tuned mass is saved
  // here and put back afterwards.
  body->GetMassData(&mass);
  body->SetFixedRotation(true);
  body->SetMassData(&mass);
  return body;
}

// Each fixture's user data points to its material, so a contact finds its restitution as the
// game's Physics does: the smaller of the two at the speed of the blow.
class Restitution : public b2ContactListener {
 public:
  void PreSolve(b2Contact* contact, const b2Manifold*) override {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    float approach = 0;
    // Without a manifold point wm.points[0] is not filled in, so the approach speed stays 0.
    if (contact->GetManifold()->pointCount > 0) {
      b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]);
      b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(wm.points[0]);
      // The normal points from A to B, so a positive value means closing: A at 2 towards a still B
      // gives 2, and a separating pair gives 0.
      approach = std::max(0.0f, b2Dot(va - vb, wm.normal));
    }
    contact->SetRestitution(std::min(material(contact->GetFixtureA()).restitutionAt(approach),
                                     material(contact->GetFixtureB()).restitutionAt(approach)));
  }

 private:
  static const platform::PhysicsMaterial& material(b2Fixture* f) {
    return *reinterpret_cast<const platform::PhysicsMaterial*>(f->GetUserData().pointer);
  }
};

// The world keeps only a pointer to its listener. This one has no state, so all tables can share
// it.
Restitution theRestitution;

void makeCushions(b2World& world) {
  b2BodyDef def;
  def.position.Set(TableTuning::kCenter.x, TableTuning::kCenter.y);
  b2Body* body = world.CreateBody(&def);
  float hx = TableTuning::kHalfCloth.x, hy = TableTuning::kHalfCloth.y;
  // Clockwise order matters: chain edges collide on their right side only, which here faces the
  // cloth.
  b2Vec2 loop[] = {{-hx, hy}, {hx, hy}, {hx, -hy}, {-hx, -hy}};
  b2ChainShape shape;
  shape.CreateLoop(loop, 4);
  b2FixtureDef fixture;
  fixture.shape = &shape;
  fixture.friction = TableTuning::kCushionMaterial.friction;
  fixture.restitution = TableTuning::kCushionMaterial.restitution;
  fixture.restitutionThreshold = TableTuning::kCushionMaterial.restitutionThreshold;
  fixture.userData.pointer = reinterpret_cast<uintptr_t>(&TableTuning::kCushionMaterial);
  body->CreateFixture(&fixture);
}

void stopIfResting(b2Body* ball) {
  if (ball->GetLinearVelocity().Length() < TableTuning::kRestSpeed) ball->SetLinearVelocity({0, 0});
}

// The cloth, as the game's Physics takes it off before every advance.
void roll(b2Body* ball) {
  b2Vec2 v = ball->GetLinearVelocity();
  float speed = v.Length();
  if (speed == 0) return;
  // Clamped so that friction never reverses a ball. With velocity (3, 4) and a loss of 0.5, speed
  // 5 becomes 4.5 and the velocity (2.7, 3.6).
  float slower = std::max(0.0f, speed - TableTuning::kRollingResistance * platform::Physics::kStep);
  ball->SetLinearVelocity((slower / speed) * v);
}

}  // namespace

RawTable::RawTable() : world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  world_->SetContactListener(&theRestitution);
  makeCushions(*world_);
  for (auto*& ball : balls_) ball = makeBall(*world_);
}

// Defined here, where b2World is complete, as the unique_ptr needs to delete it.
RawTable::~RawTable() = default;

void RawTable::place(const campaign::BallPosition& l) {
  b2Vec2 at[] = {{l.whiteX, l.whiteY}, {l.redX, l.redY}, {l.yellowX, l.yellowY}};
  for (int i = 0; i < 3; ++i) {
    balls_[i]->SetTransform(at[i], 0);
    balls_[i]->SetLinearVelocity({0, 0});
    balls_[i]->SetAngularVelocity(0);
  }
}

void RawTable::play(const Shot& shot) {
  place(shot.layout);
  float force = shot.strength * TableTuning::kMaxForce * TableTuning::kStrokeScale;
  // Angle 0 points along +y and a quarter turn along +x. Box2D clears forces after a step, so this
  // acts in the first one only; stopping the still resting ball before that step leaves the force
  // intact.
  balls_[0]->ApplyForceToCenter({force * std::sin(shot.angle), force * std::cos(shot.angle)}, true);
  for (int i = 0; i < shot.steps; ++i) {
    for (b2Body* ball : balls_) stopIfResting(ball);
    for (b2Body* ball : balls_) roll(ball);
    world_->Step(platform::Physics::kStep, platform::Physics::kVelocityIterations,
                 platform::Physics::kPositionIterations);
  }
  steps_ += shot.steps;
}

}  // namespace bench
