// Measures how the table plays with its tuning: how far strokes carry, how soon shots rest, that
// no shot crawls to its end, and that no ball ever leaves the cloth or passes through another.
// The figures are printed; bench/feel holds them against a real table.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "TableFixture.hpp"
#include "platform/scene/RigidBody.hpp"
#include "table/TableTuning.hpp"

namespace {

using Feel = TableFixture;
using table::TableTuning;
constexpr float kPi = 3.1415927f;
constexpr float kTableLength = 2 * TableTuning::kHalfCloth.x;

/// Plays a stroke to rest; returns the cue ball's path length and the steps it took.
struct Travel {
  float path = 0;
  int steps = 0;
};

}  // namespace

TEST_F(Feel, AFullStrokeCarriesThreeToFourTableLengthsAndRestsInSixToNineSeconds) {
  open("Practice");
  object("ballred").setPosition({TableTuning::right() - 0.3f, TableTuning::top() - 0.3f, 0});
  object("ballyellow").setPosition({TableTuning::right() - 0.3f, TableTuning::bottom() + 0.3f, 0});
  object("ballwhite").setPosition({TableTuning::left() + 0.5f, TableTuning::kCenter.y, 0});
  steps(2);
  stroke(kPi / 2, 1.0f);
  Travel t;
  platform::Vec2 last = object("ballwhite").position().xy();
  steps(2);  // the stroke's step, then the advance that applies it
  t.path = (object("ballwhite").position().xy() - last).length();
  last = object("ballwhite").position().xy();
  while (!shot().ballsStatic() && t.steps < 2000) {
    steps(1);
    ++t.steps;
    platform::Vec2 here = object("ballwhite").position().xy();
    t.path += (here - last).length();
    last = here;
  }
  std::cout << "[ feel ] full stroke: " << t.path / kTableLength << " table lengths, at rest after " << t.steps * 0.02f
            << " s\n";
  // A real table runs a ball launched at 5 m/s, as the full stroke is, about three lengths in
  // seven to eight seconds.
  EXPECT_GE(t.path, 3 * kTableLength);
  EXPECT_LE(t.path, 4 * kTableLength);
  EXPECT_GT(t.steps * 0.02f, 6.0f);
  EXPECT_LT(t.steps * 0.02f, 9.0f);
}

TEST_F(Feel, TheWeakestStrokeMovesTheBallAQuarterDiameterAndIsRated) {
  open("Practice");
  platform::Vec2 start = object("ballwhite").position().xy();
  stroke(kPi / 2, 0.0201f);
  // 0.1 m/s at the table's scale: a real ball goes a third of its diameter or so.
  EXPECT_GT(untilRated(100), 0);
  float moved = (object("ballwhite").position().xy() - start).length();
  std::cout << "[ feel ] weakest stroke: " << moved / (2 * TableTuning::kBallRadius) << " ball diameters\n";
  EXPECT_GE(moved, 0.5f * TableTuning::kBallRadius);
  EXPECT_LE(moved, 2 * TableTuning::kBallRadius);
}

TEST_F(Feel, FullStrokesInEveryDirectionKeepEveryBallOnTheClothAndApartAndEndWithoutACrawl) {
  float slowest = 0, longestCrawl = 0;
  for (int d = 0; d < 24; ++d) {
    open("Practice");
    stroke(static_cast<float>(d) * kPi / 12, 1.0f);
    int n = 0, crawl = 0;
    for (; n < 500; ++n) {
      steps(1);
      platform::Vec2 p[3];
      float fastest = 0;
      const char* names[] = {"ballwhite", "ballred", "ballyellow"};
      for (int i = 0; i < 3; ++i) {
        p[i] = object(names[i]).position().xy();
        fastest = std::max(fastest, object(names[i]).rigidBody()->velocity().length());
        float slack = 0.02f;
        ASSERT_GT(p[i].x, TableTuning::left() + TableTuning::kBallRadius - slack) << names[i] << " direction " << d;
        ASSERT_LT(p[i].x, TableTuning::right() - TableTuning::kBallRadius + slack) << names[i] << " direction " << d;
        ASSERT_GT(p[i].y, TableTuning::bottom() + TableTuning::kBallRadius - slack) << names[i] << " direction " << d;
        ASSERT_LT(p[i].y, TableTuning::top() - TableTuning::kBallRadius + slack) << names[i] << " direction " << d;
      }
      for (int i = 0; i < 3; ++i)
        for (int j = i + 1; j < 3; ++j)
          ASSERT_GT((p[i] - p[j]).length(), 2 * TableTuning::kBallRadius - 0.05f) << "direction " << d;
      // Moving, yet slower than 0.2 units/s: the ball looks as if it should have stopped.
      if (fastest >= 0.2f)
        crawl = 0;
      else if (fastest > 0)
        ++crawl;
      if (n > 2 && shot().ballsStatic()) break;
    }
    EXPECT_LT(n, 450) << "direction " << d << " still rolling after 9 s";
    EXPECT_LE(crawl * 0.02f, 0.5f) << "direction " << d;
    slowest = std::max(slowest, static_cast<float>(n) * 0.02f);
    longestCrawl = std::max(longestCrawl, crawl * 0.02f);
  }
  std::cout << "[ feel ] longest full-stroke shot: " << slowest << " s to rest, the longest crawl before it "
            << longestCrawl << " s\n";
}
