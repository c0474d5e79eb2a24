#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "TableFixture.hpp"
#include "campaign/Hint.hpp"
#include "platform/base/Trig.hpp"
#include "table/ShotReplay.hpp"
#include "table/TableNames.hpp"

namespace {

// The shipped levels, whatever strokes they keep today.
std::string shippedLevels() {
  std::ifstream in(std::string(CAROM_TEST_ASSETS) + "/levelballdata");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Hint : public TableFixture {
 protected:
  void openLevel(int level, int unlocked) {
    levels = shippedLevels();
    open("Campaign", unlocked, level, levels);
    game->prefs().setString("LessonSeen", "YES");
    game->loadScene("GameScene");
    steps(2);
  }
  void askForHint() {
    platform::Vec3 b = object("buttonhint").position();
    click(b.x, b.y);
  }
  campaign::Stroke strokeOf(int level) { return campaign().record(level).stroke; }
  bool shows(const char* name) { return object(name).activeInHierarchy(); }

  std::string levels;
};

}  // namespace

TEST_F(Hint, EachUseGivesTheNextStepOfTheLevelsProvingStroke) {
  openLevel(7, 7);
  campaign::Stroke stroke = strokeOf(7);
  platform::Vec3 white = object("ballwhite").position();
  platform::Bounds slider = object("shooter").sprite()->visibleBounds();
  EXPECT_FALSE(shows("hintline"));
  struct Case {
    int uses;
    bool mark, paths;
  };
  for (Case c : {Case{1, false, false}, Case{2, true, false}, Case{3, true, true}, Case{4, true, true}}) {
    askForHint();
    SCOPED_TRACE(c.uses);
    ASSERT_TRUE(shows("hintline"));
    const auto& pts = object("hintline").line()->points();
    EXPECT_EQ(pts[0], white);
    EXPECT_NEAR(platform::Trig::atan2(pts[1].x - white.x, pts[1].y - white.y), stroke.angle, 1e-4);
    EXPECT_EQ(shows("hintmark"), c.mark);
    if (c.mark) {
      // Pulled to the mark, the slider's top edge gives the stroke's strength.
      float top = slider.center.y + slider.extents.y;
      EXPECT_NEAR(object("hintmark").position().y, top - stroke.strength * 2 * slider.extents.y, 1e-5);
    }
    EXPECT_EQ(shows("hintpathwhite"), c.paths);
  }
  EXPECT_EQ(object("buttonhint").behaviour<campaign::Hint>()->given(), 3);
}

TEST_F(Hint, TheThirdStepDrawsWhereTheBallsWillStopAndTheHintItselfChangesNothing) {
  openLevel(1, 1);
  nlohmann::json prefsBefore = game->prefs().snapshot();
  std::vector<platform::Vec3> before;
  for (const char* ball : {"ballwhite", "ballred", "ballyellow"}) before.push_back(object(ball).position());
  for (int i = 0; i < 3; ++i) askForHint();
  steps(10);
  EXPECT_EQ(logCount("Balls started moving"), 0);
  EXPECT_EQ(cues(), std::vector<std::string>{});
  EXPECT_EQ(game->prefs().snapshot(), prefsBefore);
  EXPECT_FALSE(game->dataDir().exists("gamedata.bin"));
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(object(table::TableNames::kBalls[i]).position(), before[static_cast<std::size_t>(i)]);

  // Now the player plays the stroke: every ball stops at the end of its drawn path.
  std::vector<platform::Vec3> ends;
  for (const char* path : table::TableNames::kHintPaths) ends.push_back(object(path).line()->points().back());
  campaign::Stroke stroke = strokeOf(1);
  table::CueBall::requestStroke(*game, stroke.strength, stroke.angle);
  std::vector<platform::Vec3> rest;
  for (int i = 0; i < 1500; ++i) {
    steps(1);
    if (!shot().ballsStatic()) {
      EXPECT_FALSE(shows("hintline"));  // not while the balls roll
    }
    // The rating puts the layout back at once: the places of the step before it are where they stopped.
    if (logCount("Balls are stopped") > 0) break;
    rest.clear();
    for (const char* ball : {"ballwhite", "ballred", "ballyellow"}) rest.push_back(object(ball).position());
  }
  ASSERT_EQ(logCount("Balls are stopped"), 1);
  EXPECT_EQ(rest, ends);
  EXPECT_EQ(cueBall().unlockedLevel(), 2);  // the proving stroke caroms
}

TEST_F(Hint, ANewLevelStartsWithoutHintsAndPracticeHasNone) {
  openLevel(3, 5);
  askForHint();
  askForHint();
  ASSERT_TRUE(shows("hintmark"));
  cueBall().GoToNextLevel();
  steps(1);
  EXPECT_FALSE(shows("hintline"));
  EXPECT_FALSE(shows("hintmark"));
  EXPECT_EQ(object("buttonhint").behaviour<campaign::Hint>()->given(), 0);
  askForHint();
  EXPECT_TRUE(shows("hintline"));
  EXPECT_FALSE(shows("hintmark"));

  open("Practice");
  EXPECT_FALSE(shows("buttonhint"));
  EXPECT_FALSE(shows("hintline"));
}

// The last shot played again shows that shot, not the hint's stroke: the hint stands aside while
// it plays and is there again, unchanged, once it ends.
TEST_F(Hint, StandsAsideWhileTheLastShotIsPlayedAgain) {
  openLevel(3, 3);
  askForHint();
  askForHint();
  campaign::Stroke stroke = strokeOf(3);
  table::CueBall::requestStroke(*game, 0.1f, stroke.angle + 3.1415927f);  // weakly away: no carom
  ASSERT_GT(untilRated(), 0);
  steps(2);
  ASSERT_EQ(cueBall().unlockedLevel(), 3);
  ASSERT_TRUE(shows("hintline"));
  platform::Vec3 b = object("buttonreplay").position();
  click(b.x, b.y);
  steps(1);  // the hint takes its cue from the replay in the frame after the tap
  auto& replay = *object("shotreplay").behaviour<table::ShotReplay>();
  ASSERT_TRUE(replay.playing());
  int frames = 0;
  for (; replay.playing() && frames < 2000; ++frames) {
    EXPECT_FALSE(shows("hintline"));
    EXPECT_FALSE(shows("hintmark"));
    steps(1);
  }
  ASSERT_FALSE(replay.playing());
  steps(1);
  EXPECT_TRUE(shows("hintline"));
  EXPECT_TRUE(shows("hintmark"));
  EXPECT_EQ(object("buttonhint").behaviour<campaign::Hint>()->given(), 2);
}
