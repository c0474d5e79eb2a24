/*
 * Checks that a seeded generator repeats its sequence and keeps to its ranges, and tries Vec2 on
 * small worked cases.
 */
#include <gtest/gtest.h>

#include "platform/base/Random.hpp"

using platform::Random;
using platform::Vec2;

TEST(Random, SameSeedSameSequenceAndStaysInClosedRange) {
  Random a(7), b(7);
  for (int i = 0; i < 10000; ++i) {
    float x = a.range(-3.1415f, 3.1415f);
    EXPECT_EQ(x, b.range(-3.1415f, 3.1415f));
    EXPECT_GE(x, -3.1415f);
    EXPECT_LE(x, 3.1415f);
  }
  Random c(8);
  EXPECT_NE(Random(7).range(0, 1), c.range(0, 1));
}

TEST(Random, PointsInsideUnitCircleCoverIt) {
  Random r(3);
  int quadrants[4] = {};
  for (int i = 0; i < 4000; ++i) {
    Vec2 p = r.insideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f);
    // The right half adds 1 and the upper half 2, so (-0.5, 0.5) counts under index 2; an even
    // spread gives each quadrant about 1000.
    ++quadrants[(p.x >= 0 ? 1 : 0) + (p.y >= 0 ? 2 : 0)];
  }
  for (int q : quadrants) EXPECT_GT(q, 800);
}

TEST(Vec2, NormaliseAndReflect) {
  EXPECT_EQ((Vec2{3, 4}).normalized(), (Vec2{0.6f, 0.8f}));
  // A vector this short becomes zero, not (1, 0).
  EXPECT_EQ((Vec2{1e-5f, 0}).normalized(), (Vec2{0, 0}));
  EXPECT_EQ((Vec2{1, -1}).reflect({0, 1}), (Vec2{1, 1}));
}
