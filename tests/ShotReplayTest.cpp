#include <nlohmann/json.hpp>

#include "TableFixture.hpp"
#include "table/ShotOutcome.hpp"
#include "table/ShotReplay.hpp"
#include "table/TableNames.hpp"

namespace {

using table::TableNames;
constexpr float kRight = 1.5707964f;

class LastShot : public TableFixture {
 protected:
  void openTable(const std::string& mode) {
    open(mode);
    game->prefs().setString("LessonSeen", "YES");
    game->loadScene("GameScene");
    steps(2);
  }
  std::vector<platform::Vec3> balls() {
    std::vector<platform::Vec3> at;
    for (const char* ball : TableNames::kBalls) at.push_back(object(ball).position());
    return at;
  }
  std::vector<platform::Vec3> ghosts() {
    std::vector<platform::Vec3> at;
    for (const char* ball : TableNames::kReplayBalls) at.push_back(object(ball).position());
    return at;
  }
  /// Plays a stroke that caroms off the red ball from the stand-in layout; every step's places,
  /// from the one the stroke is fired in to the rating's.
  std::vector<std::vector<platform::Vec3>> playShot() {
    std::vector<std::vector<platform::Vec3>> steps_{balls()};
    stroke(1.4219f, 0.4f);  // straight at the red ball
    int rated = logCount("Balls are stopped");
    while (logCount("Balls are stopped") == rated && steps_.size() < 2000) {
      steps(1);
      steps_.push_back(balls());
    }
    return steps_;
  }
  void tap(const char* name) {
    platform::Vec3 b = object(name).position();
    click(b.x, b.y);
  }
  table::ShotReplay& replay() { return *object("shotreplay").behaviour<table::ShotReplay>(); }
  bool shows(const char* name) { return object(name).activeInHierarchy(); }
};

}  // namespace

TEST_F(LastShot, EveryStepShowsTheBallsWhereTheyStoodAndNothingIsCountedOrSaved) {
  openTable("Practice");
  EXPECT_FALSE(shows("buttonreplay"));
  auto real = playShot();
  ASSERT_GT(real.size(), 50u);
  steps(1);
  ASSERT_TRUE(shows("buttonreplay"));
  std::vector<platform::Vec3> stopped = balls();
  std::string score = hudText("TextScore");
  nlohmann::json prefsBefore = game->prefs().snapshot();
  std::size_t sounds = audio.events().size();

  tap("buttonreplay");  // the click's release starts it and shows the first step
  ASSERT_TRUE(replay().playing());
  std::size_t shown = replay().lastShot().size();
  const table::BallPosition& from = table::ShotOutcome::of(*game).shot.from;  // the table's own word
  EXPECT_EQ(replay().lastShot().at(0),
            (table::BallTrack::Places{
                platform::Vec2{from.whiteX, from.whiteY}, {from.redX, from.redY}, {from.yellowX, from.yellowY}}));
  ASSERT_LE(shown, real.size());
  ASSERT_GE(shown + 2, real.size());  // up to the step the balls came to rest in
  for (std::size_t k = 0; k < shown; ++k) {
    ASSERT_EQ(ghosts(), real[k]) << "step " << k;
    EXPECT_FALSE(object("ballwhite").sprite()->enabled);
    steps(1);
  }
  EXPECT_TRUE(shows("replaypathwhite"));
  steps(60);  // the replay holds the end a moment, then the table shows its own balls again
  EXPECT_FALSE(replay().playing());
  EXPECT_FALSE(shows("replaywhite"));
  EXPECT_TRUE(object("ballwhite").sprite()->enabled);
  EXPECT_EQ(balls(), stopped);
  EXPECT_EQ(hudText("TextScore"), score);
  EXPECT_EQ(game->prefs().snapshot(), prefsBefore);
  EXPECT_EQ(audio.events().size(), sounds);
  EXPECT_EQ(logCount("Balls are stopped"), 1);
  EXPECT_EQ(logCount("Red Ball hit"), 1);
}

TEST_F(LastShot, InCampaignItStartsFromTheLayoutAndTheTableStaysOnIt) {
  openTable("Campaign");
  std::vector<platform::Vec3> layout = balls();
  auto real = playShot();
  steps(1);
  ASSERT_EQ(balls(), layout);  // the rating put the layout back
  tap("buttonreplay");
  EXPECT_EQ(ghosts(), layout);
  steps(40);
  EXPECT_EQ(ghosts(), real[40]);
  EXPECT_EQ(balls(), layout);
  EXPECT_EQ(logCount("Balls are stopped"), 1);
}

TEST_F(LastShot, ATapOnTheControlSlowsItDownAndATapElsewhereSkipsAndActsAsAlways) {
  openTable("Practice");
  auto real = playShot();
  steps(1);
  tap("buttonreplay");
  steps(9);
  ASSERT_EQ(ghosts(), real[9]);
  EXPECT_TRUE(shows("replayslow"));
  tap("buttonreplay");  // slow motion from its press on: a step every four frames
  EXPECT_TRUE(shows("replaynormal"));
  steps(8);
  EXPECT_EQ(ghosts(), real[11]);
  platform::Vec3 white = object("ballwhite").position();
  steps(1, pointer(white.x - 1, white.y + 0.5f, true, false, true));  // a press on the table
  EXPECT_FALSE(replay().playing());
  EXPECT_FALSE(shows("replaywhite"));
  steps(1, pointer(white.x - 1, white.y + 0.6f, false, false, true));
  EXPECT_TRUE(cue().cueLineVisible);  // the same press started an aim
}
