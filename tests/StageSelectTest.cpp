/*
 * Opens the stage select screen at a given progress and checks what its 24 cards show and what a
 * click on one does. open() builds a new game, stores the level list, star record and preferences,
 * and only then loads the scene that reads them. The tests compare the cards through
 * expectTotals(), or press one with click() and look at the preferences, the sounds and the
 * current scene.
 */
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "campaign/LinesFile.hpp"
#include "platform/files/PrefsStore.hpp"
#include "scenes/SceneCatalog.hpp"

namespace {

constexpr int kUntouched = -1;

/// The real stage select screen on the game's own assets, opened on a reached level, a
/// "GameComplete" value and, when given, a star record in "lines.dat".
class StageSelect : public EngineFixture {
 protected:
  // Can be called many times in one test. The old game is destroyed before the recorded sounds and
  // the data directory are cleared, so no star record is left over from the case before. PlayLevel
  // starts at 7 so that a click's effect on it can be seen.
  void open(int lastLevel, const char* complete = "NO", const std::optional<std::vector<std::int32_t>>& stars = {}) {
    std::string levels = "header\n";
    for (int i = 1; i <= 2400; ++i) levels += "-3.9;-1.5;2.1;-0.6;-3.9;-0.6\n";
    dir.write("levels.txt", levels);
    game.reset();
    audio.clear();
    std::filesystem::remove_all(dir / "data");
    game = std::make_unique<platform::Game>(
        platform::GameConfig{dir / "prefs.json", dir / "data", CAROM_TEST_ASSETS, 3}, audio);
    game->assets().overrideText("levelballdata", dir / "levels.txt");
    game->log().setCapture(true);
    if (stars) {
      ASSERT_FALSE(campaign::LinesFile::write(*stars, game->dataDir(), game->log()));
    }
    auto& p = game->prefs();
    p.setString("Sound", "On");
    p.setString("Mode", "Practice");
    p.setInt("LastLevel", lastLevel);
    p.setInt("PlayLevel", 7);
    p.setString("GameComplete", complete);
    scenes::SceneCatalog::registerAll(*game);
    game->loadScene("LevelScene");
  }

  // Index n is level n, so 2400 levels need 2401 entries.
  static std::vector<std::int32_t> everyLevel(std::int32_t stars) { return std::vector<std::int32_t>(2401, stars); }

  platform::GameObject& object(const std::string& name) { return *game->scene()->find(name); }
  std::string stageText(int k) {
    char name[16];
    std::snprintf(name, sizeof name, "Canvas/Text%02d", k);
    return object(name).findText()->text;
  }
  std::string picture(int k) { return object("stage" + std::to_string(k)).sprite()->asset(); }
  /// What the scene shows before anything is written: the first stage is always open.
  static std::string sceneText(int k) { return k == 1 ? "Score 0" : "Locked"; }

  /// Checks all 24 cards: a total written as "Score N", or kUntouched for the scene's text.
  void expectTotals(const std::vector<int>& totals, int openStages) {
    // Text and picture are checked apart, since stage 1 is open even when no total was written:
    // LastLevel 0 goes with an empty list and one unlocked picture.
    for (int k = 1; k <= 24; ++k) {
      int t = k <= static_cast<int>(totals.size()) ? totals[static_cast<std::size_t>(k - 1)] : kUntouched;
      EXPECT_EQ(stageText(k), t == kUntouched ? sceneText(k) : "Score " + std::to_string(t)) << "stage " << k;
      EXPECT_EQ(picture(k), k <= openStages ? "stageunlocked" : "stagelocked") << "stage " << k;
    }
  }

  void click(int k) {
    platform::Vec3 c = object("stage" + std::to_string(k)).position();
    frames(1, 0.02, pointer(c.x, c.y, true, false, true));
    frames(1, 0.02, pointer(c.x, c.y, false, true, false));
  }
  int ticks() const {
    return static_cast<int>(
        std::count_if(audio.events().begin(), audio.events().end(), [](const auto& e) { return e.clip == "tic"; }));
  }
};

std::vector<int> repeat(int n, int value, std::vector<int> tail = {}) {
  std::vector<int> out(static_cast<std::size_t>(n), value);
  out.insert(out.end(), tail.begin(), tail.end());
  return out;
}

}  // namespace

// Passed levels are those below LastLevel, so 150 gives stage 2 the levels 101 to 149: 49 x 20 =
// 980. LastLevel 101 opens stage 2 with 0 points. GameComplete adds the last level itself: at 400,
// stage 4 goes from 1980 to 2000, but stage 5 stays locked.
TEST_F(StageSelect, EachOpenStageShowsThePointsOfItsPassedLevels) {
  struct Case {
    int lastLevel;
    const char* complete;
    int openStages;
    std::vector<int> totals;
  };
  // Every level holds one star: 20 points.
  const Case cases[] = {
      {-3, "NO", 1, {}},
      {0, "NO", 1, {}},
      {1, "NO", 1, {0}},
      {2, "NO", 1, {20}},
      {100, "NO", 1, {1980}},
      {101, "NO", 2, {2000, 0}},
      {150, "NO", 2, {2000, 980}},
      {400, "NO", 4, repeat(3, 2000, {1980})},
      {400, "YES", 4, repeat(4, 2000)},  // the level-400 carom completed the game: level 400 is passed
      {2400, "NO", 24, repeat(23, 2000, {1980})},
      {2400, "YES", 24, repeat(24, 2000)},
      {2401, "NO", 24, repeat(24, 2000)},
      {2401, "YES", 24, repeat(24, 2000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("LastLevel " + std::to_string(c.lastLevel) + ", GameComplete " + c.complete);
    open(c.lastLevel, c.complete, everyLevel(1));
    expectTotals(c.totals, c.openStages);
  }
}

TEST_F(StageSelect, WithoutASavedRecordEveryPassedLevelCountsTenPoints) {
  open(150);
  expectTotals({1000, 490}, 2);
}

// Levels 1 to 150 have four stars, worth 80 points each, and the rest have none, worth 10. With
// LastLevel 250 that makes 100 x 80, then 50 x 80 + 50 x 10 = 4500, then 49 x 10.
TEST_F(StageSelect, EachStageAddsOnlyItsOwnLevels) {
  std::vector<std::int32_t> stars(2401, 0);
  std::fill(stars.begin() + 1, stars.begin() + 151, 4);
  open(250, "NO", stars);
  expectTotals({8000, 4500, 490}, 3);
}

// Levels 5 and 7 count nothing at all instead of the 10 points of a level without stars, which
// leaves 98 of the 100 passed levels.
TEST_F(StageSelect, AStoredCountOutsideNoughtToFourIsWorthNothing) {
  std::vector<std::int32_t> stars(2401, 0);
  stars[5] = 5;
  stars[7] = -1;
  open(101, "NO", stars);
  expectTotals({98 * 10, 0}, 2);
}

TEST_F(StageSelect, AStageButtonOpensTheCampaignAtTheLevelReachedInItsStage) {
  struct Case {
    int lastLevel;
    const char* complete;
    int stage;
    std::optional<int> playLevel;  // nullopt: the stage is locked and nothing happens
  };
  // A stage whose levels are all passed starts again at its first level: stage 23 gives 22 x 100 +
  // 1 = 2201. The stage still being played opens at LastLevel. At 2450 without GameComplete the
  // expected 7 is the value open() stored, while mode and scene still change.
  const Case cases[] = {
      {150, "NO", 1, 1},      {150, "NO", 2, 150},          {150, "NO", 3, std::nullopt},
      {100, "NO", 1, 100},    {100, "NO", 2, std::nullopt}, {2350, "NO", 23, 2201},
      {2350, "NO", 24, 2350}, {2400, "YES", 24, 2301},      {2400, "NO", 24, 2400},
      {2450, "NO", 24, 7},    {2450, "YES", 24, 2301},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("LastLevel " + std::to_string(c.lastLevel) + " " + c.complete + ", stage " + std::to_string(c.stage));
    open(c.lastLevel, c.complete);
    std::optional<int> playLevelAtTic;
    // Notes PlayLevel while the sound is being played; with no sound the optional stays empty and
    // the comparison with 7 fails.
    game->onSound = [&](std::string_view) { playLevelAtTic = game->prefs().getInt("PlayLevel"); };
    click(c.stage);
    if (!c.playLevel) {
      EXPECT_EQ(game->scene()->name(), "LevelScene");
      EXPECT_EQ(ticks(), 0);
      EXPECT_EQ(game->prefs().getInt("PlayLevel"), 7);
      EXPECT_EQ(game->prefs().getString("Mode"), "Practice");
      continue;
    }
    EXPECT_EQ(playLevelAtTic, 7);  // the click comes first, then the preferences
    EXPECT_EQ(ticks(), 1);
    EXPECT_EQ(game->prefs().getInt("PlayLevel"), *c.playLevel);
    EXPECT_EQ(game->prefs().getString("Mode"), "Campaign");
    EXPECT_EQ(game->scene()->name(), "GameScene");
  }
}
