// When the quick table may call a shot a miss before the balls stop: never while some way of
// sharing the balls' energy could still bring the cue ball to the object ball.

#include <gtest/gtest.h>

#include "BallReach.hpp"
#include "table/TableTuning.hpp"

namespace levelgen {
namespace {

using platform::Vec2;
using table::TableTuning;

struct Case {
  const char* what;
  BallReach::Ball cue, red, yellow;
  bool redOutOfReach;
};

// Free travel from speed v is v / 0.85: 1 unit of gap takes a speed of 0.85 and more.
const Case kCases[] = {
    {"all at rest", {{0, 0}, {}}, {{2, 0}, {}}, {{-2, 0}, {}}, true},
    {"cue rolling at red with speed to spare", {{0, 0}, {1.5f, 0}}, {{1.4f, 0}, {}}, {{-2, 2}, {}}, false},
    {"cue rolling at red, one gap short", {{0, 0}, {0.8f, 0}}, {{2.4f, 0}, {}}, {{-4, 2}, {}}, true},
    {"cue rolling away from red still counts: a cushion turns it",
     {{0, 0}, {-3, 0}},
     {{2.4f, 0}, {}},
     {{-4, 2}, {}},
     false},
    {"cue at rest, yellow can knock red onto it", {{0, 0}, {}}, {{2.4f, 0}, {}}, {{5, 0}, {-6, 0}}, false},
    {"cue at rest, yellow fast but far from both", {{0, 0}, {}}, {{2.4f, 0}, {}}, {{5, 2.5f}, {0, 0.5f}}, true},
    {"neither the cue nor yellow, which it may knock on, gets to red",
     {{0, 0}, {1.5f, 0}},
     {{0, 2.5f}, {}},
     {{1.4f, 0}, {}},
     true},
    {"the cue's energy can get to red through yellow", {{0, 0}, {1.5f, 0}}, {{3.0f, 0}, {}}, {{1.4f, 0}, {}}, false},
    {"red rolling onto a resting cue", {{0, 0}, {}}, {{2.4f, 0}, {-2.5f, 0}}, {{-4, 2}, {}}, false},
};

TEST(BallReach, CallsAMissOnlyWhenNoWayOfSharingTheEnergyReaches) {
  for (const Case& c : kCases) {
    BallReach reach({c.cue, c.red, c.yellow}, TableTuning::kBallRadius, TableTuning::kBallDamping);
    EXPECT_EQ(reach.outOfReach(1), c.redOutOfReach) << c.what;
  }
}

TEST(BallReach, ObjectBallsAreTakenInTurn) {
  // Yellow right in the cue ball's path, red far behind it and at rest.
  BallReach reach({BallReach::Ball{{0, 0}, {0, 1.0f}}, BallReach::Ball{{0, -5}, {}}, BallReach::Ball{{0, 1}, {}}},
                  TableTuning::kBallRadius, TableTuning::kBallDamping);
  EXPECT_FALSE(reach.outOfReach(2));
  EXPECT_TRUE(reach.outOfReach(1));
}

}  // namespace
}  // namespace levelgen
