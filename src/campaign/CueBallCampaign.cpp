// The Campaign operations of CueBall: start-up, totals, level navigation, the step after every
// evaluated Campaign shot and its notices. The table's shot cycle lives in table/CueBall.cpp.

#include <algorithm>

#include "campaign/LevelCatalogue.hpp"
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

namespace table {

using platform::Numbers;

void CueBall::loadStarRecord() { levelStars = campaign::StarFiles::LoadForTable(game().dataDir(), log()); }

int CueBall::unlockedFromPrefs() {
  int stored = prefs().getInt("LastLevel");
  if (stored >= 1) return stored;
  // Below level 1 no carom would ever equal the highest level again, and nothing would unlock.
  bool text = !prefs().getString("LastLevel").empty();
  log().line((text ? std::string("LastLevel is a text, not a level") : "LastLevel " + Numbers::formatInt(stored)) +
             "; the Campaign goes on from level 1");
  return 1;
}

void CueBall::campaignStartUp() {
  log().line("Now in Campaign Mode in Game Scene");
  // Every writer stores a level from 1 to 2400; anything else is kept inside the catalogue.
  level = std::clamp(prefs().getInt("PlayLevel"), 1, endLevel);
  highScore = scene().find("TextHighScore");
  if (highScore) highScore->setActive(false);
  log().line("Level = " + Numbers::formatInt(level));
  const BallPosition& b = ballLevelPositions[static_cast<std::size_t>(level)];
  log().line("White Position set to " + Numbers::formatFloat(b.whiteX) + Numbers::formatFloat(b.whiteY));
  placeLayout(level);
  showArrows();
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
  bool complete = prefs().getString("GameComplete") == "YES";
  int bound = lastLevel;
  if (complete) {
    lastLevel = 401;
    bound = 401;
  } else if (bound < 2) {
    return;
  }
  bound = std::min(bound, endLevel + 1);
  for (int i = 1; i < bound; ++i) {
    int n = levelStars[static_cast<std::size_t>(i)];
    score += campaign::Stars::pointsOf(n);
    stars += campaign::Stars::starsCountedOf(n);
  }
  if (complete) lastLevel = 400;
}

void CueBall::displayStars() {
  int n = levelStars[static_cast<std::size_t>(level)];
  if (n < 0 || n > 4) return;
  const char* names[] = {"starytwo", "starythree", "staryfour", "staryfive"};
  const std::string* idle[] = {&sTwo, &sThree, &sFour, &sEight};
  for (int i = 0; i < 4; ++i) scene().find(names[i])->sprite()->setAsset(i < n ? sYellow : *idle[i]);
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
  audioManager->PlayTic();
  setLevel(level);
  calculateScoreStarsTotal();
  setScore(score);
  setStars(stars);
  displayStars();
  scene().find("ballone")->sprite()->setAsset(greyBall);
  scene().find("balltwo")->sprite()->setAsset(greyBall);
}

void CueBall::campaignStep(int points, int shotStars) {
  if (points >= 10) {
    if (level < 400 && level == lastLevel) {
      lastLevel = level + 1;
      prefs().setInt("LastLevel", lastLevel);
      if (arRight) arRight->setActive(true);
      scene().startSequence(nextLevelFadeInOut());
      if (lastLevel % 100 == 1 && lastLevel > 100 && lastLevel <= 2301) scene().startSequence(stageCompleteFadeInOut());
    }
    if (level == 400) {
      prefs().setString("GameComplete", "YES");
      scene().startSequence(stageCompleteFadeInOut());
      audioManager->PlayEndOfGame();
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

platform::Sequence CueBall::nextLevelFadeInOut() { return fadeInOut(canGoNext, 3.0f); }

platform::Sequence CueBall::stageCompleteFadeInOut() { return fadeInOut(stageComplete, 4.0f); }

}  // namespace table
