#include "campaign/Campaign.hpp"

#include <algorithm>
#include <string>

#include "campaign/ProgressPrefs.hpp"
#include "campaign/StarFiles.hpp"
#include "campaign/Stars.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/Assets.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Image.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sequence.hpp"
#include "sound/AudioManager.hpp"
#include "table/CueBall.hpp"
#include "table/ShotRating.hpp"
#include "table/TableNames.hpp"

namespace campaign {

using platform::Numbers;

namespace {
bool inCampaign(platform::PrefsStore& prefs) {
  return prefs.getString(ProgressPrefs::kMode) == ProgressPrefs::kCampaign;
}
}  // namespace

void Campaign::startUp() {
  loadStarRecord();
  // Lines after the last layout are never read, however many a file holds.
  ballLevelPositions =
      LevelCatalogue::read(cueBall.game().assets().loadText("levelballdata", LevelCatalogue::kEntries)).levels;
  lastLevel = unlockedFromPrefs();
  if (inCampaign(cueBall.prefs())) campaignStartUp();
}

void Campaign::loadStarRecord() { levelStars = StarFiles::LoadForTable(cueBall.game().dataDir(), cueBall.log()); }

int Campaign::unlockedFromPrefs() {
  platform::PrefsStore& prefs = cueBall.prefs();
  int stored = prefs.getInt(ProgressPrefs::kLastLevel);
  if (stored >= 1) return stored;
  // Below level 1 no carom would ever equal the highest level again, and nothing would unlock.
  bool text = !prefs.getString(ProgressPrefs::kLastLevel).empty();
  cueBall.log().line(
      (text ? std::string("LastLevel is a text, not a level") : "LastLevel " + Numbers::formatInt(stored)) +
      "; the Campaign goes on from level 1");
  return 1;
}

void Campaign::campaignStartUp() {
  platform::Log& log = cueBall.log();
  log.line("Now in Campaign Mode in Game Scene");
  // Every writer stores a level from 1 to 2400; anything else is kept inside the catalogue.
  currentLevel = std::clamp(cueBall.prefs().getInt(ProgressPrefs::kPlayLevel), 1, endLevel);
  cueBall.highScore = cueBall.scene().find(table::TableNames::kTextHighScore);
  if (cueBall.highScore) cueBall.highScore->setActive(false);
  log.line("Level = " + Numbers::formatInt(currentLevel));
  const table::BallPosition& b = layout(currentLevel);
  log.line("White Position set to " + Numbers::formatFloat(b.whiteX) + Numbers::formatFloat(b.whiteY));
  cueBall.placeLayout(b);
  showArrows();
  showLevelHud();
}

void Campaign::putLayoutBack() { cueBall.placeLayout(layout(currentLevel)); }

void Campaign::showLevelHud() {
  table::TableHud& hud = cueBall.hud();
  hud.setLevel(LevelCatalogue::label(currentLevel));
  calculateScoreStarsTotal();
  hud.setScore(score);
  hud.setStars(stars);
  displayStars();
}

void Campaign::showArrows() {
  if (currentLevel > 1 && cueBall.arLeft) cueBall.arLeft->setActive(true);
  if (currentLevel < lastLevel && cueBall.arRight) cueBall.arRight->setActive(true);
}

void Campaign::calculateScoreStarsTotal() {
  score = 0;
  stars = 0;
  // A complete game has passed every level the Campaign unlocks: the table counts it unlocked up
  // to the cap, whatever "LastLevel" holds.
  bool complete = cueBall.prefs().getString(ProgressPrefs::kGameComplete) == ProgressPrefs::kYes;
  if (complete) lastLevel = ProgressPrefs::kLastLevelCap;
  // The levels passed: those below the highest unlocked, or every one up to the cap.
  int bound = complete ? ProgressPrefs::kLastLevelCap + 1 : lastLevel;
  if (bound < 2) return;
  bound = std::min(bound, endLevel + 1);
  for (int i = 1; i < bound; ++i) {
    int n = levelStars[static_cast<std::size_t>(i)];
    score += Stars::pointsOf(n);
    stars += Stars::starsCountedOf(n);
  }
}

void Campaign::displayStars() { cueBall.hud().displayStars(levelStars[static_cast<std::size_t>(currentLevel)]); }

void Campaign::GoToNextLevel() {
  // A hand-edited "LastLevel" beyond the catalogue must not walk the table off its end.
  if (currentLevel < lastLevel && currentLevel < endLevel && cueBall.classWide(cueBall.game()).ballsStatic())
    moveToLevel(currentLevel + 1);
  if (currentLevel == lastLevel && cueBall.arRight) cueBall.arRight->setActive(false);
}

void Campaign::GoToPreviousLevel() {
  if (currentLevel > 1 && cueBall.classWide(cueBall.game()).ballsStatic()) moveToLevel(currentLevel - 1);
  if (currentLevel == 1 && cueBall.arLeft) cueBall.arLeft->setActive(false);
}

void Campaign::moveToLevel(int l) {
  currentLevel = l;
  cueBall.placeLayout(layout(currentLevel));
  showArrows();
  cueBall.wired.audioManager->PlayTic();
  showLevelHud();
  cueBall.hud().greyHits();
}

void Campaign::onShotRated(const table::Shot&, const table::ShotRating& rating) {
  if (!inCampaign(cueBall.prefs())) return;
  // No carom earns less than one without a cushion.
  if (rating.points >= Stars::pointsOf(0)) unlockAfter(currentLevel);
  levelStars[static_cast<std::size_t>(currentLevel)] = rating.stars;
  // A failed write is logged by the writer and the old file stays whole; play goes on.
  StarFiles::Save(levelStars, cueBall.game().dataDir(), cueBall.log());
  calculateScoreStarsTotal();
  cueBall.hud().setScore(score);
  cueBall.hud().setStars(stars);
  putLayoutBack();
}

void Campaign::unlockAfter(int l) {
  platform::Scene& scene = cueBall.scene();
  platform::PrefsStore& prefs = cueBall.prefs();
  if (l < ProgressPrefs::kLastLevelCap && l == lastLevel) {
    lastLevel = l + 1;
    prefs.setInt(ProgressPrefs::kLastLevel, lastLevel);
    if (cueBall.arRight) cueBall.arRight->setActive(true);
    scene.startSequence(nextLevelFadeInOut());
    int stage = LevelCatalogue::stageOf(lastLevel);
    if (stage > 1 && lastLevel == LevelCatalogue::firstLevel(stage)) scene.startSequence(stageCompleteFadeInOut());
  }
  if (l == ProgressPrefs::kLastLevelCap) {
    prefs.setString(ProgressPrefs::kGameComplete, ProgressPrefs::kYes);
    scene.startSequence(stageCompleteFadeInOut());
    cueBall.wired.audioManager->PlayEndOfGame();
  }
}

platform::Sequence Campaign::fadeInOut(platform::GameObject* notice, float hold) {
  if (!notice) co_return;
  platform::Game& game = cueBall.game();
  platform::Image* image = notice->image();
  notice->setActive(true);
  image->setAlpha(0, game.time());
  image->crossFadeAlpha(1, 1.5f, game.time());
  co_await platform::wait{hold};
  image->crossFadeAlpha(0, 1.5f, game.time());
  co_await platform::wait{2.0f};
}

platform::Sequence Campaign::nextLevelFadeInOut() { return fadeInOut(cueBall.wired.canGoNext, 3.0f); }

platform::Sequence Campaign::stageCompleteFadeInOut() { return fadeInOut(cueBall.wired.stageComplete, 4.0f); }

}  // namespace campaign
