/*
 * Checks how the recorded places of the balls become a drawn path, and what a full record does
 * with further places. Tests fill a track with reserve and then add, and read it back through
 * drawPath or at.
 */
#include <gtest/gtest.h>

#include "platform/scene/LineDrawing.hpp"
#include "table/BallTrack.hpp"

namespace {

using platform::Vec2;

// The cue ball's places step by step; the object balls stand still.
table::BallTrack trackOf(const std::vector<Vec2>& cue) {
  table::BallTrack track;
  track.reserve(cue.size());
  for (Vec2 p : cue) track.add({p, Vec2{1, 1}, Vec2{2, 2}});
  return track;
}

}  // namespace

TEST(BallTrack, APathKeepsItsStartEveryTurnAndWhereTheBallIsNow) {
  struct Case {
    const char* what;
    std::vector<Vec2> places;
    // The last step drawn, itself included: 2 ends the path at the third place.
    std::size_t upTo;
    std::vector<Vec2> path;
  };
  const Case cases[] = {
      {"straight, slowing down", {{0, 0}, {1, 0}, {1.9f, 0}, {2.7f, 0}, {3.4f, 0}}, 4, {{0, 0}, {3.4f, 0}}},
      {"off a cushion", {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}}, 4, {{0, 0}, {2, 2}, {4, 0}}},
      {"straight back", {{0, 0}, {1, 0}, {2, 0}, {1, 0}, {0.5f, 0}}, 4, {{0, 0}, {2, 0}, {0.5f, 0}}},
      {"only so far", {{0, 0}, {1, 1}, {2, 2}, {3, 1}, {4, 0}}, 2, {{0, 0}, {2, 2}}},
      {"at rest, then off", {{0, 0}, {0, 0}, {0, 1}, {0, 2}}, 3, {{0, 0}, {0, 2}}},
  };
  for (const Case& c : cases) {
    platform::LineDrawing line;
    ASSERT_TRUE(trackOf(c.places).drawPath(0, c.upTo, line)) << c.what;
    std::vector<Vec2> got;
    for (platform::Vec3 p : line.points()) got.push_back(p.xy());
    EXPECT_EQ(got, c.path) << c.what;
  }
  platform::LineDrawing still;
  // Ball 1 is at {1, 1} in each step, so nothing is drawn.
  EXPECT_FALSE(trackOf({{0, 0}, {1, 0}}).drawPath(1, 1, still)) << "a ball that never moved has no path";
}

TEST(BallTrack, PastItsRoomTheLastPlacesStandForTheRest) {
  table::BallTrack track;
  track.reserve(2);
  for (float x : {0.0f, 1.0f, 2.0f, 3.0f}) track.add({Vec2{x, 0}, Vec2{}, Vec2{}});
  ASSERT_EQ(track.size(), 2u);
  // The places at 2 and 3 each replaced the last slot, so the record still ends where the ball is
  // now.
  EXPECT_EQ(track.at(1)[0], (Vec2{3, 0}));
}
