/*
 * Checks the prediction of where an aimed cue ball first touches a ball or a cushion and how the
 * balls part there. The first test compares firstContact with answers worked out by hand, the
 * second checks toCushion on its own, and the third feeds random tables to firstContact and tests
 * properties that a right answer must have, with toSegment as an independent measure of the gaps.
 * Aim directions are unit vectors throughout, so a distance along one is in table units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "table/AimGeometry.hpp"

namespace {

using platform::Vec2;
using table::AimGeometry;

// A table of 12 x 6 about the origin and balls of radius 0.25, so that a ball's centre stays
// within x = +-5.75 and y = +-2.75 and the cases below work out exactly by hand.
constexpr table::Boundary kCushions{3, -3, -6, 6};
// Two balls touch when their centres are 2 * kR = 0.5 apart, the distance behind the ghost
// positions below.
constexpr float kR = 0.25f;
constexpr int kCushion = AimGeometry::kCushion;
// The cosine of 30 degrees: at a half-ball hit the offset is 0.25 of a 0.5 diameter, so the sine
// of the cut is 0.5.
const float kRoot3Half = std::sqrt(3.0f) / 2;
// Each component of a unit vector at 45 degrees.
const float kHalfDiagonal = std::sqrt(0.5f);

// One shot and its outcome; the ghost is the cue ball's centre at the first contact.
struct Case {
  const char* what;
  Vec2 from, direction;
  std::vector<Vec2> balls;
  // The exact answer.
  Vec2 ghost;
  // An index into balls as listed, not by distance, or kCushion.
  int ball;
  // Zero when there is no such motion: no ball is struck at a cushion, and the cue ball stops
  // after a full hit. A graze still has an object direction, with a share of 0.
  Vec2 objectDirection, cueDirection;
  // Fractions of the incoming speed, the cosine and sine of the cut. A cushion leaves the cue ball
  // its whole speed.
  float objectShare, cueShare;
};

// Near 5.75 neighbouring floats are about 4.8e-7 apart, so the tolerance allows roughly four steps
// of rounding.
void expectNear(Vec2 got, Vec2 want, const char* what, const char* which) {
  EXPECT_NEAR(got.x, want.x, 2e-6) << what << ": " << which << ".x";
  EXPECT_NEAR(got.y, want.y, 2e-6) << what << ": " << which << ".y";
}

TEST(AimGeometry, TheFirstContactAndBothDirectionsAfterItMatchTheExactSolution) {
  // With offset h, the ghost lies sqrt(0.25 - h * h) short of the ball along the aim: 0.49 gives
  // sqrt(0.0099), about 0.0995. The slanted aim meets the cushion after 2.75 / 0.8 = 3.4375, at x
  // = 0.6 * 3.4375 = 2.0625; the ball at {2.6, 2.75} would be touched only after about 3.505.
  const AimGeometry g(kCushions, kR);
  // Ball offsets from the aim, in ball diameters (0.5): 0 is full, 1/2 a half-ball hit (a cut of
  // 30 degrees), just under 1 the finest touch the line of the aim itself would miss.
  const Case cases[] = {
      {"full ball: the cue ball stops", {0, 0}, {1, 0}, {{2, 0}}, {1.5f, 0}, 0, {1, 0}, {0, 0}, 1, 0},
      {"half ball",
       {0, 0},
       {1, 0},
       {{2, 0.25f}},
       {2 - 0.5f * kRoot3Half, 0},
       0,
       {kRoot3Half, 0.5f},
       {0.5f, -kRoot3Half},
       kRoot3Half,
       0.5f},
      {"half ball on the other side, aiming up",
       {1, -2},
       {0, 1},
       {{0.75f, 1}},
       {1, 1 - 0.5f * kRoot3Half},
       0,
       {-0.5f, kRoot3Half},
       {kRoot3Half, 0.5f},
       kRoot3Half,
       0.5f},
      {"the aim's line passes under the ball's edge, the swept ball does not",
       {0, 0},
       {1, 0},
       {{2, 0.49f}},
       {2 - std::sqrt(0.0099f), 0},
       0,
       {std::sqrt(0.0099f) / 0.5f, 0.98f},
       {0.98f, -std::sqrt(0.0099f) / 0.5f},
       std::sqrt(0.0099f) / 0.5f,
       0.98f},
      {"a ball a diameter off the aim is grazed", {0, 0}, {1, 0}, {{2, 0.5f}}, {2, 0}, 0, {0, 1}, {1, 0}, 0, 1},
      {"a ball just past a diameter off the aim is missed: the cushion",
       {0, 0},
       {1, 0},
       {{2, 0.51f}},
       {5.75f, 0},
       kCushion,
       {0, 0},
       {-1, 0},
       0,
       1},
      {"the nearer of two balls, though the other is listed first",
       {0, 0},
       {1, 0},
       {{3, 0}, {2, 0.25f}},
       {2 - 0.5f * kRoot3Half, 0},
       1,
       {kRoot3Half, 0.5f},
       {0.5f, -kRoot3Half},
       kRoot3Half,
       0.5f},
      {"a ball behind the cue ball is not met", {0, 0}, {1, 0}, {{-2, 0}}, {5.75f, 0}, kCushion, {}, {-1, 0}, 0, 1},
      {"a ball the cue ball would reach only after the cushion is not met",
       {0, 0},
       {0.6f, 0.8f},
       {{2.6f, 2.75f}},
       {2.0625f, 2.75f},
       kCushion,
       {},
       {0.6f, -0.8f},
       0,
       1},
      {"a ball touching already, aimed into", {0, 0}, {1, 0}, {{0.5f, 0}}, {0, 0}, 0, {1, 0}, {0, 0}, 1, 0},
      {"a ball touching already, aimed away", {0, 0}, {-1, 0}, {{0.5f, 0}}, {-5.75f, 0}, kCushion, {}, {1, 0}, 0, 1},
      {"the long cushion at a slant: the rebound mirrors the aim",
       {0, 0},
       {0.6f, 0.8f},
       {},
       {2.0625f, 2.75f},
       kCushion,
       {},
       {0.6f, -0.8f},
       0,
       1},
      {"the short cushion", {0, -1}, {-1, 0}, {}, {-5.75f, -1}, kCushion, {}, {1, 0}, 0, 1},
      {"into the corner: both cushions turn the ball back",
       {4.75f, 1.75f},
       {kHalfDiagonal, kHalfDiagonal},
       {},
       {5.75f, 2.75f},
       kCushion,
       {},
       {-kHalfDiagonal, -kHalfDiagonal},
       0,
       1},
      {"already at the cushion, aimed into it", {5.75f, 0}, {1, 0}, {}, {5.75f, 0}, kCushion, {}, {-1, 0}, 0, 1},
  };
  for (const Case& c : cases) {
    AimGeometry::Contact got = g.firstContact(c.from, c.direction, c.balls);
    EXPECT_EQ(got.ball, c.ball) << c.what;
    expectNear(got.ghost, c.ghost, c.what, "ghost");
    expectNear(got.objectDirection, c.objectDirection, c.what, "object direction");
    expectNear(got.cueDirection, c.cueDirection, c.what, "cue direction");
    EXPECT_NEAR(got.objectShare, c.objectShare, 2e-6) << c.what;
    EXPECT_NEAR(got.cueShare, c.cueShare, 2e-6) << c.what;
  }
}

TEST(AimGeometry, TheDistanceToTheCushionStopsTheBallsEdgeAtIt) {
  const AimGeometry g(kCushions, kR);
  struct Reach {
    Vec2 from, direction;
    float distance;
  };
  // The nearer cushion decides: from {1, 1} the long one is 1.75 / 0.8 = 2.1875 away, the short
  // one 4.75 / 0.6. A centre already past its limit gets 0 going outward, never a negative
  // distance, and moving along a cushion is not stopped by it.
  const Reach cases[] = {{{0, 0}, {1, 0}, 5.75f},         {{0, 0}, {0, -1}, 2.75f},
                         {{1, 1}, {0.6f, 0.8f}, 2.1875f}, {{5.75f, 0}, {1, 0}, 0},
                         {{5.9f, 0}, {1, 0}, 0},          {{5.9f, 0}, {-1, 0}, 11.65f},
                         {{0, 2.75f}, {1, 0}, 5.75f},     {{-5, -2}, {-0.8f, 0.6f}, 0.9375f}};
  for (const Reach& c : cases)
    EXPECT_NEAR(g.toCushion(c.from, c.direction), c.distance, 2e-6)
        << c.from.x << "," << c.from.y << " along " << c.direction.x << "," << c.direction.y;
}

/// The shortest distance from a point to the segment from a to b.
double toSegment(Vec2 p, Vec2 a, Vec2 b) {
  double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // The clamp keeps the nearest point between the ends. A segment of no length, as when the ghost
  // is the start, measures to a instead of dividing by zero.
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

TEST(AimGeometry, OnRandomTablesTheGhostIsTheFirstPlaceTheSweptCueBallTouchesAnything) {
  const AimGeometry g(kCushions, kR);
  std::mt19937 random(20);
  std::uniform_real_distribution<float> x(-5.75f, 5.75f), y(-2.75f, 2.75f), turn(-3.14159f, 3.14159f);
  int metBalls = 0;
  for (int i = 0; i < 5000; ++i) {
    Vec2 from{x(random), y(random)};
    std::vector<Vec2> balls;
    // Draws again until both balls are clear of the cue ball and of each other, since overlapping
    // balls would have no first contact to check.
    while (balls.size() < 2) {
      Vec2 b{x(random), y(random)};
      bool clear = std::hypot(b.x - from.x, b.y - from.y) >= 2 * kR;
      for (Vec2 o : balls) clear = clear && std::hypot(b.x - o.x, b.y - o.y) >= 2 * kR;
      if (clear) balls.push_back(b);
    }
    float a = turn(random);
    Vec2 d{std::cos(a), std::sin(a)};
    AimGeometry::Contact c = g.firstContact(from, d, balls);
    SCOPED_TRACE(::testing::Message() << "case " << i);
    // Along the aim from the cue ball, on the cloth.
    Vec2 travel = c.ghost - from;
    // As d has length 1, the cross product is the sideways distance from the aim's line and the
    // dot product below is the distance travelled.
    EXPECT_NEAR(travel.x * d.y - travel.y * d.x, 0, 1e-5);
    EXPECT_GE(travel.dot(d), -1e-5);
    EXPECT_TRUE(std::abs(c.ghost.x) <= 5.75f + 1e-5 && std::abs(c.ghost.y) <= 2.75f + 1e-5);
    // No ball is touched on the way there.
    for (std::size_t k = 0; k < balls.size(); ++k) {
      double gap = toSegment(balls[k], from, c.ghost);
      if (static_cast<int>(k) == c.ball) {
        EXPECT_NEAR(gap, 2 * kR, 1e-5);
      } else {
        EXPECT_GE(gap, 2 * kR - 1e-5);
      }
    }
    if (c.ball == kCushion) {
      EXPECT_TRUE(std::abs(std::abs(c.ghost.x) - 5.75f) < 1e-5 || std::abs(std::abs(c.ghost.y) - 2.75f) < 1e-5);
      continue;
    }
    ++metBalls;
    // The object ball leaves along the line of centres, the cue ball square to it, and the two
    // shares of the speed are a cosine and a sine.
    Vec2 centres = balls[static_cast<std::size_t>(c.ball)] - c.ghost;
    EXPECT_NEAR(c.objectDirection.x * centres.y - c.objectDirection.y * centres.x, 0, 1e-5);
    EXPECT_GT(c.objectDirection.dot(centres), 0);
    EXPECT_NEAR(c.objectShare * c.objectShare + c.cueShare * c.cueShare, 1, 1e-5);
    // Close to a full hit the cue ball has hardly any speed left, so rounding rules its direction.
    if (c.cueShare > 1e-3) {
      EXPECT_NEAR(c.cueDirection.dot(c.objectDirection), 0, 1e-5);
    }
    // Equal balls share out the momentum, so the two parts add up to the aim. Half ball: x is 0.75
    // + 0.25 = 1, and the y parts cancel.
    EXPECT_NEAR((c.objectDirection * c.objectShare + c.cueDirection * c.cueShare - d).length(), 0, 1e-4);
  }
  EXPECT_GT(metBalls, 300);  // the sample holds plenty of both kinds
}

}  // namespace
