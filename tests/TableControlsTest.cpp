/*
 * Drives the table with scripted pointer steps and checks aiming, the strength slider and the spin
 * selector. A gesture is a press, a held drag and a release in separate steps, and the tests read
 * the cue, shot and cue ball state between them. Aiming and the slider are also tried while the
 * balls roll, when they must not respond.
 */
#include <cmath>

#include "TableFixture.hpp"
#include "platform/base/Numbers.hpp"
#include "table/ShooterCue.hpp"
#include "table/SpinAim.hpp"
#include "table/TableTuning.hpp"

namespace {
using Controls = TableFixture;
using table::TableTuning;
constexpr float kPi = 3.1415927f;
}  // namespace

TEST_F(Controls, AimingSetsTheAngleInTheFourDirectionsAndEndsTheLineAtTheFirstCollider) {
  open("Practice");
  steps(2);
  platform::Vec3 w = object("ballwhite").position();  // (-3.9, -1.5); the yellow ball sits above it
  struct Case {
    const char* what;
    platform::Vec2 pointer;
    float angle;
    platform::Vec2 end;
  };
  // Angles are in radians, 0 up and growing clockwise, so right is pi / 2. The pointer gives only
  // the direction: upward it is at y = 1.0 but the line stops at -0.8 on the yellow ball, and to
  // the right the line runs on past the pointer to the table's edge.
  Case cases[] = {
      {"up, onto the yellow ball", {w.x, 1.0f}, 0, {w.x, -0.8f}},
      {"right", {0, w.y}, kPi / 2, {TableTuning::right(), w.y}},
      {"down", {w.x, -3.0f}, kPi, {w.x, TableTuning::bottom()}},
      {"left", {-6.0f, w.y}, -kPi / 2, {TableTuning::left(), w.y}},
  };
  for (const auto& c : cases) {
    steps(1, pointer(-1, 0, true, false, true));  // a press inside the table starts the aim
    steps(1, pointer(c.pointer.x, c.pointer.y, false, false, true));
    EXPECT_NEAR(cue().angle, c.angle, 1e-5) << c.what;
    const auto& pts = cue().line->points();
    EXPECT_NEAR(pts[0].x, w.x, 1e-5) << c.what;
    EXPECT_NEAR(pts[1].x, c.end.x, 1e-3) << c.what;
    EXPECT_NEAR(pts[1].y, c.end.y, 1e-3) << c.what;
    steps(1, pointer(c.pointer.x, c.pointer.y, false, true, false));
  }
  // The cue lies behind the ball along the last aim, at depth -2, and shows from the next frame.
  platform::Vec3 cuePos = object("cue").position();
  // The last aim was to the left, so behind the ball is to the right, with the cue's centre 1.06
  // half lengths away.
  EXPECT_NEAR(cuePos.x, w.x + object("cue").sprite()->worldSize().x / 2 * 1.06f, 1e-4);
  EXPECT_EQ(cuePos.z, -2);
  EXPECT_TRUE(cue().line->enabled);
}

TEST_F(Controls, OnlyAPressStrictlyInsideTheTableAims) {
  open("Practice");
  steps(2);
  platform::Vec2 presses[] = {{TableTuning::left(), -1},
                              {TableTuning::right(), -1},
                              {0, TableTuning::top()},
                              {0, TableTuning::bottom()},
                              {0, 3.5f}};
  // The second step drags to the middle of the table with the button held: entering the table
  // later must not start an aim either.
  for (auto p : presses) {
    steps(1, pointer(p.x, p.y, true, false, true));
    steps(1, pointer(0, 0, false, false, true));
    EXPECT_FALSE(cue().cueLineVisible) << p.x << "," << p.y;
    steps(1, pointer(0, 0, false, true, false));
  }
  steps(1, pointer(TableTuning::left() + 0.001f, -1, true, false, true));
  EXPECT_TRUE(cue().cueLineVisible);
  EXPECT_FALSE(cue().line->enabled);               // shown one frame late
  steps(1, pointer(0, 3.9f, false, false, true));  // a drag off the table keeps aiming
  EXPECT_TRUE(cue().line->enabled);
  // The x distance comes first in atan2 because 0 points up: 3.9 across and 5.4 up give about 0.63
  // rad.
  EXPECT_NEAR(cue().angle, std::atan2(0 - (-3.9f), 3.9f - (-1.5f)), 1e-4);
}

TEST_F(Controls, NothingAimsWhileTheBallsRoll) {
  open("Practice");
  stroke(kPi / 2, 0.5f);
  steps(3);
  float before = cue().angle;
  steps(1, pointer(-1, 0, true, false, true));
  steps(1, pointer(-1, 2, false, false, true));
  EXPECT_EQ(cue().angle, before);
  EXPECT_FALSE(cue().cueLineVisible);
}

namespace {
struct Pull {
  const char* what;
  float releaseY;
  float strength;
  bool fires;
};
}  // namespace

TEST_F(Controls, TheSliderStrengthFollowsThePull) {
  open("Practice");
  platform::GameObject& slider = object("shooter");
  float sy = slider.sprite()->visibleBounds().extents.y;
  float x = slider.position().x, rest = slider.position().y;
  // Strength is (maxY - pointer y) / (maxY - minY), held between 0 and 1. A release at the rest
  // height is therefore half strength, and one slider height below maxY is full strength.
  float maxY = rest + sy, minY = rest - sy;
  std::vector<Pull> pulls{
      {"released above the top", maxY + 0.2f, 0, false},
      {"just under 0.02", maxY - 0.0199f * (maxY - minY), 0.0199f, false},
      {"just above 0.02", maxY - 0.0201f * (maxY - minY), 0.0201f, true},
      {"half", maxY - 0.5f * (maxY - minY), 0.5f, true},
      {"a full height down", minY, 1, true},
      {"far below", minY - 5, 1, true},
  };
  for (const auto& p : pulls) {
    steps(1, pointer(x, rest, true, false, true));
    steps(1, pointer(x, p.releaseY, false, false, true));
    if (p.releaseY < maxY) {
      // The slider's top edge follows the pointer with no lower stop: even far below minY its
      // centre stays sy under the pointer.
      EXPECT_NEAR(slider.position().y, p.releaseY - sy, 1e-5) << p.what;
    }
    steps(1, pointer(x, p.releaseY, false, true, false));
    EXPECT_NEAR(slider.behaviour<table::ShooterCue>()->strength(), p.strength, 1e-4) << p.what;
    EXPECT_NEAR(shot().force, p.strength * TableTuning::kMaxForce, 2e-3) << p.what;
    EXPECT_EQ(shot().shootball, p.fires) << p.what;
    EXPECT_NEAR(slider.position().y, rest, 1e-6) << p.what;
    EXPECT_TRUE(shot().useRandomAngle) << p.what;  // no aim line showed
    // Cleared before the next step can carry the shot out; with the balls rolling, the slider
    // would ignore the next press.
    shot().shootball = false;
  }
}

TEST_F(Controls, DraggingOffTheSideFiresAtOnceAndLogsTheStrength) {
  open("Practice");
  platform::GameObject& slider = object("shooter");
  float sx = slider.sprite()->visibleBounds().extents.x;
  float x = slider.position().x, rest = slider.position().y;
  steps(1, pointer(x, rest, true, false, true));
  // Just over four half widths to the side is enough to fire with the button still down. The
  // pointer is at the rest height, so the strength is 0.5.
  steps(1, pointer(x - 4 * sx - 0.01f, rest, false, false, true));
  EXPECT_TRUE(shot().shootball);
  float strength = slider.behaviour<table::ShooterCue>()->strength();
  EXPECT_NEAR(strength, 0.5f, 1e-4);
  EXPECT_EQ(logCount(platform::Numbers::formatFloat(strength)), 1);
  steps(1, pointer(x, rest, false, true, false));
  EXPECT_EQ(logCount("Balls started moving"), 1);
}

TEST_F(Controls, APressOnTheSliderWhileTheBallsRollDoesNothing) {
  open("Practice");
  stroke(kPi / 2, 0.5f);
  steps(3);
  platform::GameObject& slider = object("shooter");
  platform::Vec3 rest = slider.position();
  steps(1, pointer(rest.x, rest.y, true, false, true));
  steps(1, pointer(rest.x, rest.y - 2, false, false, true));
  steps(1, pointer(rest.x, rest.y - 2, false, true, false));
  EXPECT_EQ(slider.position(), rest);
  EXPECT_FALSE(shot().shootball);
}

TEST_F(Controls, TheSpinSelectorChoosesAngleAndStrengthOnTheLargeBall) {
  open("Practice");
  platform::GameObject& selector = object("spinselector");
  auto* spin = selector.behaviour<table::SpinAim>();
  platform::Vec3 p = selector.position();
  float radius = 2.0f;  // the large ball is 400 px wide
  struct Case {
    const char* what;
    platform::Vec2 drag;
    float angle, value, cueAngle;
  };
  // Drags are measured from the world origin, where the large ball is centred. One unit is half
  // its radius and full strength lies at 0.9 of the radius, giving 0.5 / 0.9 = 0.56; the last case
  // would give 1.11 and is held at 1. The cue ball gets the angle with its sign reversed.
  Case cases[] = {
      {"top", {0, 1}, 0, 0.5f / 0.9f, 0},
      {"left", {-1, 0}, 90, 0.5f / 0.9f, -90},
      {"bottom", {0, -1}, -180, 0.5f / 0.9f, 180},
      {"right", {1, 0}, -90, 0.5f / 0.9f, 90},
      {"on the rim ring", {0, 1.0f * radius}, 0, 1, 0},
  };
  for (const auto& c : cases) {
    steps(1, pointer(p.x, p.y, true, false, true));
    EXPECT_TRUE(object("fademask").activeSelf()) << c.what;
    steps(1, pointer(c.drag.x, c.drag.y, false, false, true));
    EXPECT_NEAR(spin->chosenAngle(), c.angle, 1e-3) << c.what;
    EXPECT_NEAR(spin->chosenValue(), c.value, 1e-5) << c.what;
    EXPECT_NEAR(cueBall().spinAngle, c.cueAngle, 1e-3) << c.what;
    EXPECT_NEAR(cueBall().spinLevel, c.value, 1e-5) << c.what;
    steps(1, pointer(5 * radius, 0, false, false, true));  // far off the ball: unchanged
    EXPECT_NEAR(spin->chosenValue(), c.value, 1e-5) << c.what;
    steps(1, pointer(5 * radius, 0, false, true, false));
    EXPECT_FALSE(object("fademask").activeSelf()) << c.what;
  }
  // The marker sits where the cross sat, scaled onto the selector: the top of the ball is up.
  platform::Vec3 m = object("spinmarker").position();
  // The last case was the top at full strength, so the marker stands 0.9 of the selector's half
  // height above its centre.
  EXPECT_NEAR(m.x, p.x, 1e-4);
  EXPECT_NEAR(m.y, p.y + selector.sprite()->visibleBounds().extents.y * 0.9f, 1e-4);
}

TEST_F(Controls, AtABallContactSideSpinShrinksToNothingAndTheChoiceComesBack) {
  open("Practice");
  stroke(kPi / 2, 0.5f);
  steps(3);
  cueBall().spinAngle = 90;
  cueBall().spinLevel = 1;
  platform::Vec2 before = object("ballwhite").rigidBody()->velocity();
  // Contacts are reported by hand to fix their order, a ball first and then the table, each
  // followed by one step so that the velocity shows what the spin did.
  cueBall().onContactBegin({&object("ballred"), {}});  // the shot's first contact
  steps(1);
  platform::Vec2 after = object("ballwhite").rigidBody()->velocity();
  EXPECT_EQ(logCount("SPIN APPLIED NOW"), 1);
  EXPECT_NEAR(after.y, before.y, 1e-3);  // no sideways push
  // The ball contact must leave the chosen spin in place, because the cushion contact below needs
  // it at full level.
  EXPECT_EQ(cueBall().spinAngle, 90);
  EXPECT_EQ(cueBall().spinLevel, 1);
  cueBall().onContactBegin({&object("frenchtable"), {}});  // first cushion: the spin acts as chosen
  steps(1);
  EXPECT_EQ(logCount("SPIN APPLIED NOW"), 2);
  EXPECT_LT(object("ballwhite").rigidBody()->velocity().y, after.y - 0.1f);  // turned 90 degrees clockwise: down
}
