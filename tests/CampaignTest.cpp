/*
 * Plays the Campaign scene through its levels: which are open, how the passed ones add up to score
 * and stars, and what a shot changes in the prefs, the files and the display. The tests open the
 * scene with a highest unlocked level and a level to play, act by shots, arrows or clicks, then
 * read back the texts, prefs, log and sounds. Saved stars count only if they are written before
 * the table opens, so those tests open, save and open again.
 */
#include "TableFixture.hpp"
#include "campaign/LinesFile.hpp"
#include "campaign/SaveSystem.hpp"

namespace {

using Campaign = TableFixture;
const std::vector<const char*> kCarom{"ballred", "ballyellow"};
const std::vector<const char*> kFourCushions{"frenchtable", "frenchtable", "frenchtable",
                                             "frenchtable", "ballred",     "ballyellow"};

/// Saves a star record the way the Campaign step does, before the table opens.
void saveStars(platform::Game& game, const std::vector<std::pair<int, int>>& entries) {
  // Slots are indexed by level number, so 2400 levels starting at 1 need 2401 slots.
  std::vector<std::int32_t> stars(2401, 0);
  for (auto [level, n] : entries) stars[static_cast<std::size_t>(level)] = n;
  // A fatal assertion in a helper ends only the helper; the calling test runs on.
  ASSERT_FALSE(campaign::SaveSystem::SavePlayer(&stars, game.dataDir(), game.log()));
}

}  // namespace

TEST_F(Campaign, StartUpShowsTheArrowsTheLevelAndTheTotals) {
  struct Case {
    int play, last;
    bool left, right;
    const char* label;
  };
  // The left arrow is hidden at level 1 and the right one at the highest unlocked level. Labels
  // count within a town of 100 levels: 250 - 200 is Nice's Level 50.
  Case cases[] = {{1, 1, false, false, "Paris - Level 1"},
                  {5, 9, true, true, "Paris - Level 5"},
                  {9, 9, true, false, "Paris - Level 9"},
                  {250, 300, true, true, "Nice - Level 50"}};
  for (const auto& c : cases) {
    open("Campaign", c.last, c.play);
    EXPECT_EQ(object("arrow-left").activeSelf(), c.left) << c.play;
    EXPECT_EQ(object("arrow-right").activeSelf(), c.right) << c.play;
    EXPECT_EQ(hudText("TextLevel"), c.label);
    EXPECT_FALSE(object("TextHighScore").activeSelf());
    EXPECT_FALSE(object("noticenextlevel").activeSelf());
  }
  // The last case unlocked 300 levels, so 1 to 299 count as passed at 10 each, whichever level is
  // being played.
  EXPECT_EQ(hudText("TextScore"), "Score 2990");  // 249 passed levels with no stars: 10 each
  EXPECT_EQ(hudText("TextStars"), "0");
}

TEST_F(Campaign, TotalsCoverThePassedLevelsAndLoadTheSavedStars) {
  open("Campaign");
  saveStars(*game, {{1, 0}, {2, 2}, {3, 4}, {4, 3}, {7, 3}});
  open("Campaign", 4, 4);
  // Levels 1 to 3 are passed, with 0, 2 and 4 stars: 10 + 30 + 80 points and 6 stars. Level 4 is
  // the highest and does not count yet.
  EXPECT_EQ(hudText("TextScore"), "Score 120");
  EXPECT_EQ(hudText("TextStars"), "6");
  EXPECT_EQ(object("starytwo").sprite()->asset(), "stargold");  // level 4's three stars
  EXPECT_EQ(object("staryfour").sprite()->asset(), "stargold");
  EXPECT_EQ(object("staryfive").sprite()->asset(), "starx8");
  EXPECT_EQ(logCount("LOADED STARS from .bin"), 1);
  EXPECT_EQ(logCount("7: 3"), 1);
  EXPECT_EQ(logCount("10: 0"), 1);
  EXPECT_EQ(logCount("11: 0"), 0);

  game->prefs().setString("GameComplete", "YES");
  open("Campaign", 400, 12);
  game->prefs().setString("GameComplete", "YES");
  game->loadScene("GameScene");
  // With the game complete level 400 counts as well: seven levels listed singly, then 8 to 400,
  // which are 393 without stars.
  EXPECT_EQ(hudText("TextScore"), "Score " + std::to_string(10 + 30 + 80 + 40 + 10 + 10 + 40 + 393 * 10));
  EXPECT_EQ(cueBall().unlockedLevel(), 400);
}

TEST_F(Campaign, ACaromOnTheHighestLevelUnlocksTheNextWithItsNotices) {
  struct Case {
    int level;
    bool stageNotice;
  };
  // Level 100 is the last of its town, so only it brings the stage notice too.
  for (Case c : {Case{100, true}, Case{399, false}, Case{57, false}}) {
    open("Campaign", c.level, c.level);
    playShot(kCarom);
    EXPECT_EQ(cueBall().unlockedLevel(), c.level + 1) << c.level;
    EXPECT_EQ(game->prefs().getInt("LastLevel"), c.level + 1) << c.level;
    EXPECT_TRUE(object("arrow-right").activeSelf()) << c.level;
    EXPECT_TRUE(object("noticenextlevel").activeSelf()) << c.level;
    EXPECT_EQ(object("noticestagecomplete").activeSelf(), c.stageNotice) << c.level;
    steps(75);  // 1.5 s: faded in
    EXPECT_FLOAT_EQ(object("noticenextlevel").image()->alpha(game->time()), 1.0f);
    steps(200);  // faded out again, still active
    EXPECT_FLOAT_EQ(object("noticenextlevel").image()->alpha(game->time()), 0.0f);
    EXPECT_TRUE(object("noticenextlevel").activeSelf());
    // The label stays on the level just played; the carom unlocks the next but does not move to
    // it.
    EXPECT_EQ(hudText("TextLevel"), c.level == 100   ? "Paris - Level 100"
                                    : c.level == 399 ? "Toulouse - Level 99"
                                                     : "Paris - Level 57");
  }
}

TEST_F(Campaign, ACaromAtLevel400CompletesTheGame) {
  open("Campaign", 400, 400);
  playShot(kFourCushions);
  EXPECT_EQ(game->prefs().getString("GameComplete"), "YES");
  // There is no level 401 to unlock here, so the number stays and GameComplete alone records the
  // win.
  EXPECT_EQ(cueBall().unlockedLevel(), 400);
  EXPECT_EQ(game->prefs().getInt("LastLevel"), 400);
  EXPECT_FALSE(object("noticenextlevel").activeSelf());
  EXPECT_TRUE(object("noticestagecomplete").activeSelf());
  auto c = cues();
  // Only the last two sounds matter, as the shot made its own before them.
  EXPECT_EQ(std::vector<std::string>(c.end() - 2, c.end()), (std::vector<std::string>{"(stop)", "endofgame"}));
}

TEST_F(Campaign, AMissedShotRecordsZeroStarsAndRewritesBothFiles) {
  open("Campaign");
  saveStars(*game, {{3, 4}});
  open("Campaign", 9, 3);
  EXPECT_EQ(hudText("TextScore"), "Score 150");  // 8 levels: 7 x 10 + 80
  playShot({"frenchtable"});
  EXPECT_EQ(campaign().levelStars[3], 0);
  // Level 3 falls from four stars to none, from 80 points to 10, so 150 becomes 80: a worse result
  // replaces a better one.
  EXPECT_EQ(hudText("TextScore"), "Score 80");
  EXPECT_EQ(cueBall().unlockedLevel(), 9);
  auto saved = campaign::SaveSystem::LoadPlayer(game->dataDir(), game->log());
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->stars[3], 0);
  std::array<std::int32_t, 2401> lines{};
  campaign::LinesFile::read(lines, game->dataDir(), game->log());
  EXPECT_EQ(lines[3], 0);
  EXPECT_EQ(object("ballwhite").position(), (platform::Vec3{-3.9f, -1.5f, 0}));  // the layout again
}

TEST_F(Campaign, TheArrowsMoveBetweenUnlockedLevelsOnlyAtRest) {
  open("Campaign", 3, 2);
  auto& cb = cueBall();
  stroke(1.5707964f, 0.5f);
  steps(3);
  // Set by hand, so that the check below shows the refused move clearing it.
  cue().cueLineVisible = true;
  cb.GoToNextLevel();  // the balls roll: only the aim line goes
  EXPECT_EQ(cb.currentLevel(), 2);
  EXPECT_FALSE(cue().cueLineVisible);
  // The arrows work again only once the shot is over, so the rest depends on this wait.
  ASSERT_GT(untilRated(), 0);
  audio.clear();
  cb.GoToNextLevel();
  EXPECT_EQ(cb.currentLevel(), 3);
  EXPECT_FALSE(object("arrow-right").activeSelf());
  EXPECT_TRUE(object("arrow-left").activeSelf());
  EXPECT_EQ(cues(), (std::vector<std::string>{"tic"}));
  cb.GoToNextLevel();  // at the highest level: nothing moves, no click
  EXPECT_EQ(cb.currentLevel(), 3);
  EXPECT_EQ(cues().size(), 1u);
  cb.GoToPreviousLevel();
  cb.GoToPreviousLevel();
  EXPECT_EQ(cb.currentLevel(), 1);
  EXPECT_FALSE(object("arrow-left").activeSelf());
  EXPECT_TRUE(object("arrow-right").activeSelf());
  EXPECT_EQ(object("ballone").sprite()->asset(), "ballgrey");
}

TEST_F(Campaign, TheArrowButtonsReactWithTwiceTheirSize) {
  open("Campaign", 3, 2);
  steps(2);
  platform::GameObject& right = object("arrow-right");
  platform::Vec2 half = right.sprite()->visibleBounds().extents;
  platform::Vec3 c = right.position();
  // 1.9 half widths from the centre is outside the drawn arrow, which ends at 1, but inside the
  // doubled area, which ends at 2.
  click(c.x + 1.9f * half.x, c.y);
  EXPECT_EQ(cueBall().currentLevel(), 3);
  EXPECT_EQ(logCount("Next level..."), 1);
}

TEST_F(Campaign, ALayoutOfNaNOrInfinityPutsThatCoordinateAtZero) {
  // The numbers are x and y pairs for white, red and yellow. Only the bad coordinate becomes 0;
  // its partner is kept.
  open("Campaign", 1, 1, "header\nNaN;-1.5;Infinity;-0.6;-3.9;-Infinity\n");
  EXPECT_EQ(object("ballwhite").position(), (platform::Vec3{0, -1.5f, 0}));
  EXPECT_EQ(object("ballred").position(), (platform::Vec3{0, -0.6f, 0}));
  EXPECT_EQ(object("ballyellow").position(), (platform::Vec3{-3.9f, 0, 0}));
  // A NaN would spread through the physics, so a few steps must leave the velocity finite.
  steps(5);
  EXPECT_TRUE(std::isfinite(object("ballwhite").rigidBody()->velocity().x));
}

TEST_F(Campaign, AStoredLastLevelBeyondTheCatalogueNeverLeavesIt) {
  // The stored number is far too high, yet the arrow must stop at 2400, the last slot of the star
  // record.
  open("Campaign", 99999, 2400);
  cueBall().GoToNextLevel();
  EXPECT_EQ(cueBall().currentLevel(), 2400);
  EXPECT_EQ(hudText("TextLevel"), "Rouen - Level 100");
}

TEST_F(Campaign, AStoredLastLevelBelowOneNeverLocksTheCampaign) {
  for (int stored : {0, -5}) {
    SCOPED_TRACE("LastLevel " + std::to_string(stored));
    open("Campaign", stored, 1);
    EXPECT_EQ(cueBall().unlockedLevel(), 1);
    EXPECT_EQ(logCount("LastLevel " + std::to_string(stored) + "; the Campaign goes on from level 1"), 1);
    // The carom on level 1 has to unlock level 2, so the corrected number must be a level that can
    // be played.
    playShot(kCarom);
    EXPECT_EQ(cueBall().unlockedLevel(), 2);
    EXPECT_EQ(game->prefs().getInt("LastLevel"), 2);
    EXPECT_TRUE(object("arrow-right").activeSelf());
    EXPECT_TRUE(object("noticenextlevel").activeSelf());
  }
}

TEST_F(Campaign, AFarOffLayoutIsKeptOnTheCloth) {
  // 3.4e38 is still a finite float, so it is brought to the edge at 5.1 rather than set to 0.
  // White and red land on the same spot there, and the steps below must bring both inward with
  // finite positions.
  open("Campaign", 1, 1, "header\n3.4e38;0;3.4e38;0;-3.9;-0.6\n");
  EXPECT_EQ(object("ballwhite").position(), (platform::Vec3{5.1f, 0, 0}));
  steps(50);
  for (const char* b : {"ballwhite", "ballred"}) {
    EXPECT_TRUE(std::isfinite(object(b).position().x)) << b;
    EXPECT_LT(object(b).position().x, 5.1f) << b;
  }
}
