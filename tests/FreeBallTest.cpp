/*
 * Tests two behaviours on bare scenes without the full table: a ball that keeps its own speed
 * through contacts, and an object dragged by the pointer. The ball is checked both by letting it
 * bounce inside a closed box and by calling its contact handler directly with a made-up contact.
 * The drag test feeds single pointer frames, as what counts is where a hold began.
 */
#include "EngineFixture.hpp"
#include "table/Ball.hpp"
#include "table/PlayerMovement.hpp"

using platform::Scene;
using platform::Vec2;

namespace {

using FreeBall = EngineFixture;

platform::GameObject& freeBall(Scene& s, Vec2 at, float speed) {
  auto& o = s.createObject("free");
  o.setPosition({at.x, at.y, 0});
  o.addSprite("square40");
  o.addRigidBody(platform::RigidBody::Kind::Dynamic);
  o.addCircleCollider(0.2f, {0, 1, 0});
  o.addBehaviour<table::Ball>(speed);
  return o;
}

// The walls stand at x = 3 and -3 and y = 2 and -2, the limits the bounce test checks the centre
// against.
void box(Scene& s) { s.createObject("box").addChainLoop({{-3, 2}, {3, 2}, {3, -2}, {-3, -2}}, {0, 1, 0}); }

}  // namespace

TEST_F(FreeBall, LeavesEveryContactAtExactlyItsSpeed) {
  platform::GameObject* ball = nullptr;
  load([&](Scene& s) {
    box(s);
    ball = &freeBall(s, {0, 0}, 3.0f);
  });
  // The speed is there right after loading, before a frame has run.
  EXPECT_NEAR(ball->rigidBody()->velocity().length(), 3.0f, 1e-5);
  int checked = 0;
  Vec2 last = ball->rigidBody()->velocity();
  // 600 frames of 0.02 s at speed 3 make a path of 36 units, enough for several bounces in a box
  // of 6 by 4.
  for (int i = 0; i < 600; ++i) {
    frames(1);
    Vec2 v = ball->rigidBody()->velocity();
    if (v != last) {  // a bounce: set by the contact handler
      EXPECT_NEAR(v.length(), 3.0f, 1e-4);
      ++checked;
    }
    last = v;
    ASSERT_LT(std::abs(ball->position().x), 3.0f);
    ASSERT_LT(std::abs(ball->position().y), 2.0f);
  }
  EXPECT_GT(checked, 3);
}

TEST_F(FreeBall, ABallThatDidNotMoveIsLeftAtRestByItsContact) {
  platform::GameObject* ball = nullptr;
  load([&](Scene& s) {
    box(s);
    ball = &freeBall(s, {1, 1}, 0.0f);
  });
  frames(2);
  // After two frames at rest the measured motion is zero and has no direction to mirror, so the
  // result must be plain zero.
  ball->behaviour<table::Ball>()->onContactBegin({ball, {{{1, 1}, {0, 1}}}});
  EXPECT_EQ(ball->rigidBody()->velocity(), (Vec2{0, 0}));
  ball->behaviour<table::Ball>()->onContactBegin({ball, {}});  // no points: nothing changes
  EXPECT_EQ(ball->rigidBody()->velocity(), (Vec2{0, 0}));
}

TEST_F(FreeBall, BeforeItsSecondStepItsMotionIsItsOwnPosition) {
  platform::GameObject* ball = nullptr;
  load([&](Scene& s) { ball = &freeBall(s, {0, 2}, 2.0f); });
  frames(1);  // lastPos starts at (0, 0): the measured motion is (0, 2), straight up
  // Mirroring (0, 2) at the normal (0, -1) gives (0, -2), which already has the ball's speed of 2.
  ball->behaviour<table::Ball>()->onContactBegin({ball, {{{0, 2}, {0, -1}}}});
  EXPECT_NEAR(ball->rigidBody()->velocity().x, 0.0f, 1e-6);
  EXPECT_NEAR(ball->rigidBody()->velocity().y, -2.0f, 1e-6);  // mirrored at full speed
}

TEST_F(FreeBall, AHoldThatStartsOnTheObjectDragsItAndOneThatStartsElsewhereDoesNot) {
  platform::GameObject* o = nullptr;
  load([&](Scene& s) {
    o = &s.createObject("draggable");
    o->setPosition({1, 1, 0});
    o->addSprite("square40");  // half extents 0.2
    o->addBehaviour<table::PlayerMovement>();
  });
  // The press is 0.1 off the centre, inside the half extents of 0.2. The object's centre jumps to
  // the pointer; the offset is not kept.
  frames(1, 0.02, pointer(1.1f, 1.1f, true, false, true));  // starts on it
  EXPECT_EQ(o->position(), (platform::Vec3{1.1f, 1.1f, 0}));
  frames(1, 0.02, pointer(2, -1, false, false, true));
  EXPECT_EQ(o->position(), (platform::Vec3{2, -1, 0}));
  frames(1, 0.02, pointer(2, -1, false, true, false));
  frames(1, 0.02, pointer(0, 0, true, false, true));  // starts off it, then passes over it
  // The pointer is now right on the object, but this hold began at (0, 0), so the object stays.
  frames(1, 0.02, pointer(2, -1, false, false, true));
  EXPECT_EQ(o->position(), (platform::Vec3{2, -1, 0}));
  frames(1, 0.02, pointer(2.25f, -1, false, true, false));
  frames(1, 0.02, pointer(2.25f, -1, true, false, true));  // just outside its half extents
  EXPECT_EQ(o->position(), (platform::Vec3{2, -1, 0}));
}
