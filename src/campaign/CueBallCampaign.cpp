// The Campaign operations of CueBall: start-up, totals, level navigation, the step after every
// evaluated Campaign shot and its notices. The table's shot cycle lives in table/CueBall.cpp.

#include <algorithm>

#include "campaign/LevelCatalogue.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "campaign/StarFiles.hpp"
#include "campaign/Stars.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/Sequence.hpp"
#include "sound/AudioManager.hpp"
#include "table/Cue.hpp"
#include "table/CueBall.hpp"
#include "table/TableNames.hpp"

namespace table {

using campaign::ProgressPrefs;

using platform::Numbers;

void CueBall::loadStarRecord() { levelStars = campaign::StarFiles::LoadForTable(game().dataDir(), log()); }

int CueBall::unlockedFromPrefs() {
  int stored = prefs().getInt(ProgressPrefs::kLastLevel);
  if (stored >= 1) return stored;
  // Below level 1 no carom would ever equal the highest level again, and nothing would unlock.
  bool text = !prefs().getString(ProgressPrefs::kLastLevel).empty();
  log().line((text ? std::string("LastLevel is a text, not a level") : "LastLevel " + Numbers::formatInt(stored)) +
             "; the Campaign goes on from level 1");
  return 1;
}

void CueBall::campaignStartUp() {
  log().line("Now in Campaign Mode in Game Scene");
  // Every writer stores a level from 1 to 2400; anything else is kept inside the catalogue.
  level = std::clamp(prefs().getInt(ProgressPrefs::kPlayLevel), 1, endLevel);
  highScore = scene().find(TableNames::kTextHighScore);
  if (highScore) highScore->setActive(false);
  log().line("Level = " + Numbers::formatInt(level));
  const BallPosition& b = layout(level);
  log().line("White Position set to " + Numbers::formatFloat(b.whiteX) + Numbers::formatFloat(b.whiteY));
  placeLayout(level);
  showArrows();
  showLevelHud();
}

void CueBall::showLevelHud() {
  setLevel(level);
  calculateScoreStarsTotal();
  setScore(score);
  setStars(stars);
  displayStars();
}

void CueBall::showArrows() {
  if (level > 1 && arLeft) arLeft->setActive(true);
  if (level < lastLevel && arRight) arRight->setActive(true);
}

void CueBall::calculateScoreStarsTotal() {
  score = 0;
  stars = 0;
  // A complete game has passed every level the Campaign unlocks: the table counts it unlocked up
  // to the cap, whatever "LastLevel" holds.
  bool complete = prefs().getString(ProgressPrefs::kGameComplete) == ProgressPrefs::kYes;
  if (complete) lastLevel = ProgressPrefs::kLastLevelCap;
  // The levels passed: those below the highest unlocked, or every one up to the cap.
  int bound = complete ? ProgressPrefs::kLastLevelCap + 1 : lastLevel;
  if (bound < 2) return;
  bound = std::min(bound, endLevel + 1);
  for (int i = 1; i < bound; ++i) {
    int n = levelStars[static_cast<std::size_t>(i)];
    score += campaign::Stars::pointsOf(n);
    stars += campaign::Stars::starsCountedOf(n);
  }
}

void CueBall::displayStars() {
  int n = levelStars[static_cast<std::size_t>(level)];
  if (n < 0 || n > campaign::Stars::kMost) return;
  const std::string* idle[] = {&wired.sTwo, &wired.sThree, &wired.sFour, &wired.sEight};
  for (int i = 0; i < 4; ++i) scene().find(TableNames::kStars[i])->sprite()->setAsset(i < n ? wired.sYellow : *idle[i]);
}

void CueBall::GoToNextLevel() {
  Cue::classWide(game()).cueLineVisible = false;
  // A hand-edited "LastLevel" beyond the catalogue must not walk the table off its end.
  if (level < lastLevel && level < endLevel && classWide(game()).ballsStatic) moveToLevel(level + 1);
  if (level == lastLevel && arRight) arRight->setActive(false);
}

void CueBall::GoToPreviousLevel() {
  Cue::classWide(game()).cueLineVisible = false;
  if (level > 1 && classWide(game()).ballsStatic) moveToLevel(level - 1);
  if (level == 1 && arLeft) arLeft->setActive(false);
}

void CueBall::moveToLevel(int l) {
  level = l;
  placeLayout(level);
  showArrows();
  wired.audioManager->PlayTic();
  showLevelHud();
  scene().find(TableNames::kRedHit)->sprite()->setAsset(wired.greyBall);
  scene().find(TableNames::kYellowHit)->sprite()->setAsset(wired.greyBall);
}

void CueBall::campaignStep(int points, int shotStars) {
  // No carom earns less than one without a cushion.
  if (points >= campaign::Stars::pointsOf(0)) {
    if (level < ProgressPrefs::kLastLevelCap && level == lastLevel) {
      lastLevel = level + 1;
      prefs().setInt(ProgressPrefs::kLastLevel, lastLevel);
      if (arRight) arRight->setActive(true);
      scene().startSequence(nextLevelFadeInOut());
      int stage = campaign::LevelCatalogue::stageOf(lastLevel);
      if (stage > 1 && lastLevel == campaign::LevelCatalogue::firstLevel(stage))
        scene().startSequence(stageCompleteFadeInOut());
    }
    if (level == ProgressPrefs::kLastLevelCap) {
      prefs().setString(ProgressPrefs::kGameComplete, ProgressPrefs::kYes);
      scene().startSequence(stageCompleteFadeInOut());
      wired.audioManager->PlayEndOfGame();
    }
  }
  levelStars[static_cast<std::size_t>(level)] = shotStars;
  // A failed write is logged by the writer and the old file stays whole; play goes on.
  campaign::StarFiles::Save(levelStars, game().dataDir(), log());
  calculateScoreStarsTotal();
  setScore(score);
  setStars(stars);
  placeLayout(level);
}

platform::Sequence CueBall::fadeInOut(platform::GameObject* notice, float hold) {
  if (!notice) co_return;
  platform::Image* image = notice->image();
  notice->setActive(true);
  image->setAlpha(0, game().time());
  image->crossFadeAlpha(1, 1.5f, game().time());
  co_await platform::wait{hold};
  image->crossFadeAlpha(0, 1.5f, game().time());
  co_await platform::wait{2.0f};
}

platform::Sequence CueBall::nextLevelFadeInOut() { return fadeInOut(wired.canGoNext, 3.0f); }

platform::Sequence CueBall::stageCompleteFadeInOut() { return fadeInOut(wired.stageComplete, 4.0f); }

}  // namespace table
