// When the quick table may call a shot a miss before the balls stop: never while some way of
// sharing the balls' energy could still bring the cue ball to the object ball, and never before
// the real table has stopped a ball at least as far as the bound says.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BallReach.hpp"
#include "TempFolder.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/physics/Physics.hpp"
#include "platform/scene/AudioDevice.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/RigidBody.hpp"
#include "platform/scene/Scene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "table/CueBall.hpp"
#include "table/TableTuning.hpp"

namespace levelgen {
namespace {

using platform::Vec2;
using table::TableTuning;

constexpr BallReach::Cloth kTable{TableTuning::kRollingResistance, TableTuning::kBallDamping, platform::Physics::kStep};

/// The speed from which a lone ball goes exactly `distance` by the bound.
float speedFor(float distance) {
  float lo = 0, hi = 1000;
  for (int i = 0; i < 60; ++i) {
    float mid = (lo + hi) / 2;
    (BallReach::travel(mid, kTable) < distance ? lo : hi) = mid;
  }
  return hi;
}

/// A ball at `at` from the middle of the table that could roll `reach` units along the direction
/// of `reach` on its own.
BallReach::Ball ball(Vec2 at, Vec2 reach = {}) {
  float d = reach.length();
  return {TableTuning::kCenter + at, d > 0 ? reach * (speedFor(d) / d) : Vec2{}};
}

constexpr BallReach::Cushions kCushions{TableTuning::left(), TableTuning::right(), TableTuning::bottom(),
                                        TableTuning::top()};

struct Case {
  const char* what;
  BallReach::Ball cue, red, yellow;
  bool redOutOfReach;
};

TEST(BallReach, CallsAMissOnlyWhenNoWayOfSharingTheEnergyReaches) {
  // Gaps are between the balls' edges: centres 1.4 apart leave 1 unit of cloth. The cloth runs
  // 6 units to either side of the middle and 3 up and down.
  const Case cases[] = {
      {"all at rest", ball({0, 0}), ball({2, 0}), ball({-2, 0}), true},
      {"cue rolling at red with reach to spare", ball({0, 0}, {1.76f, 0}), ball({1.4f, 0}), ball({-2, 2}), false},
      {"cue rolling at red, one gap short", ball({0, 0}, {0.94f, 0}), ball({2.4f, 0}), ball({-4, 2}), true},
      {"cue rolling away from red still counts: the cushion turns it", ball({-4.5f, 0}, {-4, 0}), ball({-2.1f, 0}),
       ball({-4, 2}), false},
      {"cue rolling away from red, too little left after the cushion", ball({-3, 0}, {-3.5f, 0}), ball({-0.6f, 0}),
       ball({-4, 2}), true},
      {"cue rolling past red on open cloth", ball({0, 0}, {3, 0}), ball({1.5f, 0.6f}), ball({-4, 2}), true},
      {"cue rolling past red, back off the cushion behind it", ball({2, 0}, {5, 0}), ball({4.6f, 0.6f}), ball({-4, 2}),
       false},
      {"cue at rest, yellow can knock red onto it", ball({0, 0}), ball({2.4f, 0}), ball({5, 0}, {-7, 0}), false},
      {"cue at rest, yellow fast but far from both", ball({0, 0}), ball({2.4f, 0}), ball({5, 2.5f}, {0, 0.59f}), true},
      {"neither the cue nor yellow, which it may knock on, gets to red", ball({0, 0}, {1.76f, 0}), ball({0, 2.5f}),
       ball({1.4f, 0}), true},
      {"the cue's energy can get to red through yellow", ball({0, 0}, {1.76f, 0}), ball({3.0f, 0}), ball({1.4f, 0}),
       false},
      {"red rolling onto a resting cue", ball({0, 0}), ball({2.4f, 0}, {-2.94f, 0}), ball({-4, 2}), false},
  };
  for (const Case& c : cases) {
    BallReach reach({c.cue, c.red, c.yellow}, TableTuning::kBallRadius, kTable, kCushions);
    EXPECT_EQ(reach.outOfReach(1), c.redOutOfReach) << c.what;
  }
}

TEST(BallReach, ObjectBallsAreTakenInTurn) {
  // Yellow right in the cue ball's path, red behind it and at rest.
  BallReach reach({ball({0, 0}, {0, 1.18f}), ball({0, -2.5f}), ball({0, 1})}, TableTuning::kBallRadius, kTable,
                  kCushions);
  EXPECT_FALSE(reach.outOfReach(2));
  EXPECT_TRUE(reach.outOfReach(1));
}

TEST(BallReach, TravelBoundsTheClothStepByStepAndHugsIt) {
  struct Cloth {
    const char* what;
    BallReach::Cloth cloth;
  };
  const Cloth cloths[] = {
      {"the table's", kTable}, {"rolling alone", {0.7f, 0, 0.02f}}, {"damping alone", {0, 0.85f, 0.02f}}};
  for (const Cloth& c : cloths) {
    for (float v : {0.05f, 0.3f, 1.0f, 4.0f, 10.0f, 21.2f, 40.0f}) {
      const BallReach::Cloth& k = c.cloth;
      double speed = v, path = 0;
      for (int i = 0; i < 1000000 && speed > 1e-6; ++i) {
        speed = std::max(0.0, speed - k.rolling * k.step) / (1 + k.damping * k.step);
        path += k.step * speed;
      }
      float bound = BallReach::travel(v, k);
      // Single precision against double: a few units in the last place.
      EXPECT_GE(bound * (1 + 1e-5), path) << c.what << " cloth, from " << v;
      // Never more than the first step's travel and a hair above the steps' sum.
      EXPECT_LE(bound, path + k.step * v + 1e-4 * path) << c.what << " cloth, from " << v;
    }
  }
}

/// The real "GameScene", headless and silent, in Practice.
class RealTable : public ::testing::Test {
 protected:
  RealTable() {
    platform::GameConfig config{folder.path() / "prefs.json", folder.path() / "data", CAROM_SOURCE_ASSETS, 1};
    game = std::make_unique<platform::Game>(config, audio);
    game->assets().provideText("levelballdata", "stand-in\n");
    game->prefs().setString("Mode", "Practice");
    scenes::SceneCatalog::registerAll(*game);
    game->loadScene("GameScene");
  }
  platform::GameObject& find(const char* name) { return *game->scene()->find(name); }

  TempFolder folder;
  platform::SilentAudio audio;
  std::unique_ptr<platform::Game> game;
};

TEST_F(RealTable, StopsALoneBallWithinItsTravelAndNearItOnOpenCloth) {
  struct Roll {
    float speed;
    bool openCloth;  // stops before the far cushion
  };
  for (Roll r : {Roll{0.3f, true}, Roll{2.0f, true}, Roll{3.9f, true}, Roll{21.2f, false}, Roll{40.0f, false}}) {
    SCOPED_TRACE(r.speed);
    game->loadScene("GameScene");
    float top = TableTuning::top() - 0.3f;
    find("ballred").setPosition({TableTuning::left() + 0.3f, top, 0});
    find("ballyellow").setPosition({TableTuning::right() - 0.3f, top, 0});
    platform::GameObject& cue = find("ballwhite");
    cue.setPosition({TableTuning::left() + 0.5f, TableTuning::bottom() + 0.5f, 0});
    cue.rigidBody()->setVelocity({r.speed, 0});
    float path = 0;
    Vec2 last = cue.position().xy();
    auto& shot = table::CueBall::classWide(*game);
    for (int i = 0; i < 2000 && (i == 0 || !shot.cycle.cueBallStatic()); ++i) {
      game->runFrame(platform::Physics::kStep, {});
      path += (cue.position().xy() - last).length();
      last = cue.position().xy();
    }
    float bound = BallReach::travel(r.speed, kTable);
    EXPECT_LE(path, bound);
    // On open cloth the bound is off by less than the first step's travel, and the rest test
    // takes the last hundredth or so.
    if (r.openCloth) {
      EXPECT_GE(path, bound - platform::Physics::kStep * r.speed - 0.01f);
    }
  }
}

}  // namespace
}  // namespace levelgen
