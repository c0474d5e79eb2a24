#include <vector>

#include "EngineFixture.hpp"
#include "platform/scene/Behaviour.hpp"

using platform::Behaviour;
using platform::GameObject;
using platform::PhysicsMaterial;
using platform::RigidBody;
using platform::Scene;
using platform::Vec2;

namespace {

constexpr PhysicsMaterial kBouncy{0.0f, 1.0f, 0.0f};

GameObject& ball(Scene& s, const std::string& name, Vec2 at, float radius = 0.2f) {
  auto& o = s.createObject(name);
  o.setPosition({at.x, at.y, 0});
  o.addRigidBody(RigidBody::Kind::Dynamic);
  o.addCircleCollider(radius, kBouncy);
  return o;
}

/// Notes each contact with what it saw of the world at that moment.
class ContactNotes : public Behaviour {
 public:
  struct Note {
    std::string other;
    platform::ContactPoints points;
    int stepsSoFar;
  };
  std::vector<Note> notes;
  int steps = 0;
  void onPhysicsStep() override { ++steps; }
  void onContactBegin(const platform::Contact& c) override { notes.push_back({c.other->name(), c.points, steps}); }
};

/// Adds one force in its first physics step and records the velocity it sees around it.
class Pusher : public Behaviour {
 public:
  explicit Pusher(Vec2 force) : force_(force) {}
  std::vector<Vec2> seen;
  void onPhysicsStep() override {
    auto* body = gameObject().rigidBody();
    seen.push_back(body->velocity());
    if (seen.size() == 1) {
      body->addForce(force_);
      seen.push_back(body->velocity());
    }
  }

 private:
  Vec2 force_;
};

}  // namespace

using Physics = EngineFixture;

TEST_F(Physics, ContactsArriveAfterTheAdvanceAtBothObjectsWithNormalsTowardEach) {
  ContactNotes *a = nullptr, *b = nullptr;
  load([&](Scene& s) {
    a = &ball(s, "left", {-1, 0}).addBehaviour<ContactNotes>();
    b = &ball(s, "right", {1, 0}).addBehaviour<ContactNotes>();
    s.find("left")->rigidBody()->setVelocity({10, 0});
  });
  frames(10);
  ASSERT_EQ(a->notes.size(), 1u);
  ASSERT_EQ(b->notes.size(), 1u);
  EXPECT_EQ(a->notes[0].other, "right");
  EXPECT_EQ(b->notes[0].other, "left");
  // Reported after the step that made the contact, before the next physics-step callback.
  EXPECT_EQ(a->notes[0].stepsSoFar, b->notes[0].stepsSoFar);
  ASSERT_FALSE(a->notes[0].points.empty());
  EXPECT_NEAR(a->notes[0].points[0].normal.x, -1.0f, 1e-4);  // from right toward left
  EXPECT_NEAR(b->notes[0].points[0].normal.x, 1.0f, 1e-4);
  EXPECT_NEAR(a->notes[0].points[0].point.y, 0.0f, 1e-4);
}

TEST_F(Physics, AForceActsAtTheNextAdvanceByForceTimesStepOverMass) {
  Pusher* pusher = nullptr;
  load([&](Scene& s) {
    auto& o = ball(s, "cue", {0, 0});
    o.rigidBody()->setMass(0.5f);
    pusher = &o.addBehaviour<Pusher>(Vec2{10, -5});
  });
  frames(2);
  ASSERT_EQ(pusher->seen.size(), 3u);
  EXPECT_EQ(pusher->seen[1], (Vec2{0, 0}));  // nothing yet right after adding
  EXPECT_NEAR(pusher->seen[2].x, 10 * 0.02f / 0.5f, 1e-5);
  EXPECT_NEAR(pusher->seen[2].y, -5 * 0.02f / 0.5f, 1e-5);
}

TEST_F(Physics, AContactTakesTheLessLivelySurfaceAsStruckAtItsSpeed) {
  struct Case {
    const char* what;
    PhysicsMaterial ball, wall;
    float speed, back;  // head-on into the wall, and the share of the speed it comes back with
  };
  const PhysicsMaterial lively{0, 0.94f, 0.01f}, dull{0, 0.5f, 0.01f};
  // 0.85 for a touch, 0.75 at 10 units/s and harder.
  const PhysicsMaterial rubber{0, 0.85f, 0.01f, 0.75f, 10};
  const Case cases[] = {
      {"a lively ball against a dull wall: the wall's", lively, dull, 4, 0.5f},
      {"a dull ball against a lively wall: the ball's", dull, lively, 4, 0.5f},
      {"rubber struck softly", lively, rubber, 1, 0.84f},
      {"rubber struck halfway to hard", lively, rubber, 5, 0.80f},
      {"rubber struck hard", lively, rubber, 10, 0.75f},
      {"rubber struck harder still", lively, rubber, 30, 0.75f},
      {"rubber under a duller ball", dull, rubber, 1, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    load([&](Scene& s) {
      s.createObject("wall").addChainLoop({{-3, 3}, {3, 3}, {3, -3}, {-3, -3}}, c.wall);
      auto& o = s.createObject("ball");
      o.addRigidBody(RigidBody::Kind::Dynamic).setVelocity({c.speed, 0});
      o.addCircleCollider(0.2f, c.ball);
    });
    RigidBody& body = *game->scene()->find("ball")->rigidBody();
    for (int i = 0; i < 1000 && body.velocity().x > 0; ++i) frames(1);
    EXPECT_NEAR(body.velocity().x, -c.back * c.speed, 1e-3f * c.speed);
    EXPECT_NEAR(body.velocity().y, 0, 1e-4f);
  }
}

TEST_F(Physics, RollingResistanceTakesTheSameSpeedOffEveryStepAndStopsTheBodyDead) {
  Pusher* pusher = nullptr;
  load([&](Scene& s) {
    auto& rolling = ball(s, "rolling", {0, 0});
    rolling.rigidBody()->setRollingResistance(1.5f);  // 0.03 units/s a step
    rolling.rigidBody()->setVelocity({0.06f, -0.08f});
    auto& struck = ball(s, "struck", {0, 5});
    struck.rigidBody()->setRollingResistance(1.5f);
    struck.rigidBody()->setMass(1);
    pusher = &struck.addBehaviour<Pusher>(Vec2{10, 0});
    ball(s, "free", {5, 0}).rigidBody()->setVelocity({0, 0.1f});
  });
  RigidBody& rolling = *game->scene()->find("rolling")->rigidBody();
  const float speeds[] = {0.07f, 0.04f, 0.01f, 0, 0};
  for (float speed : speeds) {
    frames(1);
    Vec2 v = rolling.velocity();
    EXPECT_NEAR(v.length(), speed, 1e-6f);
    // Along its way the whole time, never turned back.
    if (speed > 0) {
      EXPECT_NEAR(v.x / v.length(), 0.6f, 1e-5f);
    }
  }
  // A body that was at rest takes a force in full in the advance that applies it.
  EXPECT_NEAR(pusher->seen[2].x, 10 * 0.02f, 1e-5f);
  EXPECT_NEAR(game->scene()->find("free")->rigidBody()->velocity().y, 0.1f, 1e-7f);
}

TEST_F(Physics, RayCastMeetsTheFirstLiveColliderAlongTheRay) {
  Scene& s = load([](Scene& s) {
    ball(s, "near", {2, 0});
    ball(s, "far", {100, 0});
    ball(s, "around", {0, 5}, 1.0f);
    auto& wall = s.createObject("wall");
    wall.addChainLoop({{-200, 200}, {200, 200}, {200, -200}, {-200, -200}}, kBouncy);
  });
  auto& physics = s.physics();
  struct Case {
    const char* what;
    Vec2 origin, dir;
    const char* hit;
    Vec2 point;
  };
  std::vector<Case> cases{
      {"nearest first", {0, 0}, {1, 0}, "near", {1.8f, 0}},
      {"unlimited length", {3, 0}, {1, 0}, "far", {99.8f, 0}},
      {"origin inside a circle", {0, 5.5f}, {1, 0}, "around", {0, 5.5f}},
      {"chain from inside", {0, 0}, {-1, 0}, "wall", {-200, 0}},
      {"zero direction", {0, 0}, {0, 0}, nullptr, {0, 0}},
  };
  for (const auto& c : cases) {
    auto hit = physics.raycast(c.origin, c.dir);
    if (!c.hit) {
      EXPECT_FALSE(hit) << c.what;
    } else {
      ASSERT_TRUE(hit) << c.what;
      EXPECT_EQ(platform::Collider::of(*hit.collider).owner().name(), c.hit) << c.what;
    }
    // Box2D's ray cast is good to a few thousandths over a hundred units.
    EXPECT_NEAR(hit.point.x, c.point.x, 5e-3) << c.what;
    EXPECT_NEAR(hit.point.y, c.point.y, 5e-3) << c.what;
  }
  s.find("near")->collider()->setEnabled(false);  // seen by the ray at once, no step needed
  EXPECT_EQ(platform::Collider::of(*physics.raycast({0, 0}, {1, 0}).collider).owner().name(), "far");
  s.find("wall")->collider()->setEnabled(false);
  EXPECT_EQ(physics.raycast({0, 0}, {-1, 0}).point, (Vec2{0, 0}));
}

namespace {
/// Switches a collider off and on inside one frame, or off for a whole step.
class Toggler : public Behaviour {
 public:
  bool acrossAStep = false;
  int frame = 0;
  void onFrame() override {
    ++frame;
    auto* c = gameObject().collider();
    if (frame == 5) c->setEnabled(false);
    if (frame == 5 && !acrossAStep) c->setEnabled(true);
    if (frame == 6) c->setEnabled(true);
  }
};
}  // namespace

TEST_F(Physics, AColliderSwitchedOffAndOnWithinAFrameChangesNoContact) {
  for (bool acrossAStep : {false, true}) {
    ContactNotes* notes = nullptr;
    Toggler* toggler = nullptr;
    game = makeGame();
    load([&](Scene& s) {
      // Two resting balls in touch: one contact, which lasts.
      toggler = &ball(s, "a", {0, 0}).addBehaviour<Toggler>();
      notes = &ball(s, "b", {0.39f, 0}).addBehaviour<ContactNotes>();
      s.find("a")->rigidBody()->setLinearDamping(100);
      s.find("b")->rigidBody()->setLinearDamping(100);
    });
    toggler->acrossAStep = acrossAStep;
    frames(10);
    EXPECT_EQ(notes->notes.size(), acrossAStep ? 2u : 1u) << (acrossAStep ? "off for a step" : "off and on in a frame");
  }
}

TEST_F(Physics, MovingAnObjectWithABodyMovesTheBodyAtOnce) {
  Scene& s = load([](Scene& s) { ball(s, "cue", {0, 0}); });
  GameObject& cue = *s.find("cue");
  cue.setPosition({3, 1, 0});
  auto hit = s.physics().raycast({0, 1}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.point.x, 2.8f, 1e-4);
  cue.rigidBody()->setVelocity({1, 0});
  frames(50);
  EXPECT_NEAR(cue.position().x, 4.0f, 1e-3);
}

TEST_F(Physics, DrawingBetweenStepsInterpolatesWithoutTouchingTheState) {
  Scene& s = load([](Scene& s) {
    ball(s, "cue", {0, 0});
    ball(s, "far", {5, 5});
  });
  EXPECT_EQ(s.find("far")->drawnPosition(0.3).x, 5.0f);  // before any step: where it was placed
  GameObject& cue = *s.find("cue");
  cue.rigidBody()->setVelocity({1, 0});
  frames(1, 0.02);
  frames(1, 0.01);  // half way to the next step
  EXPECT_NEAR(game->stepFraction(), 0.5, 1e-6);
  EXPECT_NEAR(cue.drawnPosition(game->stepFraction()).x, 0.01f, 1e-5);
  EXPECT_NEAR(cue.position().x, 0.02f, 1e-5);
  cue.setPosition({3, 0, 0});  // placed: drawn there at once
  EXPECT_EQ(cue.drawnPosition(0.5).x, 3.0f);
}

// A body takes part in the world as long as its object is active: switched off it is passed
// through from the next advance on, and met again once switched back on, however many steps later.
TEST_F(Physics, ABodyLeavesTheWorldWhileItsObjectIsOffAndComesBackWhenOn) {
  ContactNotes* notes = nullptr;
  Scene& s = load([&](Scene& s) {
    notes = &ball(s, "target", {0, 0}).addBehaviour<ContactNotes>();
    s.find("target")->rigidBody()->setLinearDamping(100);
    ball(s, "runner", {-3, 0});
  });
  GameObject& runner = *s.find("runner");
  runner.rigidBody()->setVelocity({10, 0});
  frames(30);
  ASSERT_EQ(notes->notes.size(), 1u) << "the target is met while its object is on";

  GameObject& target = *s.find("target");
  target.setActive(false);
  runner.setPosition({-3, 0, 0});
  runner.rigidBody()->setVelocity({10, 0});
  frames(30);
  EXPECT_GT(runner.position().x, 1.0f) << "the runner went through the switched-off target";
  target.setActive(true);
  frames(3);
  runner.setPosition({-3, 0, 0});
  runner.rigidBody()->setVelocity({10, 0});
  frames(30);
  EXPECT_EQ(notes->notes.size(), 2u) << "the target is met again once switched back on";
}
