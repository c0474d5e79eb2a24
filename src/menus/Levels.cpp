#include "menus/Levels.hpp"

#include <algorithm>

#include "campaign/LevelCatalogue.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "campaign/StarFiles.hpp"
#include "campaign/Stars.hpp"
#include "menus/SceneNames.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"

namespace menus {

using campaign::LevelCatalogue;
using campaign::ProgressPrefs;

namespace {
// The score under an open stage reads in the game's gold, where "Locked" was dim.
constexpr platform::Color kScoreColor{0.96f, 0.78f, 0.36f, 1};
}  // namespace

void Levels::onCreate() {
  levelStars.fill(0);
  campaign::StarFiles::LoadForStages(levelStars, game().dataDir(), log());
  int reached = prefs().getInt(ProgressPrefs::kLastLevel);
  StageTexts texts = findTexts();
  showOpenStages(reached);
  // Before the first level there is nothing passed to count, not even zero.
  if (reached < 1) return;
  for (int k = 1; k <= Stages::kCount; ++k) {
    platform::Text* text = texts[static_cast<std::size_t>(k - 1)];
    if (!text || !Stages::isOpen(k, reached)) continue;
    text->text = "Score " + platform::Numbers::formatInt(stageTotal(k, reached));
    text->color = kScoreColor;
  }
}

Levels::StageTexts Levels::findTexts() {
  StageTexts texts{};
  platform::GameObject* canvas = scene().find(SceneNames::kStageCanvas);
  if (!canvas) return texts;
  for (int k = 1; k <= Stages::kCount; ++k) {
    canvasObj = canvas->findChild(Stages::textName(k));
    texts[static_cast<std::size_t>(k - 1)] = canvasObj ? canvasObj->findText() : nullptr;
  }
  return texts;
}

void Levels::showOpenStages(int reached) const {
  for (int k = 1; k <= Stages::kCount; ++k) {
    platform::GameObject* card = scene().find(Stages::pictureName(k));
    if (card && card->sprite() && Stages::isOpen(k, reached)) card->sprite()->setAsset(unlocked);
  }
}

int Levels::stageTotal(int stage, int reached) const {
  int last = std::min(reached - 1, LevelCatalogue::lastLevel(stage));
  // A complete game has passed the level it stopped at, which has no level after it to reach:
  // the Campaign's last (400), which the table counts too, or the catalogue's last.
  bool complete = prefs().getString(ProgressPrefs::kGameComplete) == ProgressPrefs::kYes;
  bool stoppedHere = reached == ProgressPrefs::kLastLevelCap || reached == LevelCatalogue::lastLevel(Stages::kCount);
  if (complete && stoppedHere && reached <= LevelCatalogue::lastLevel(stage)) last = reached;
  int total = 0;
  for (int level = LevelCatalogue::firstLevel(stage); level <= last; ++level)
    total += campaign::Stars::pointsOf(levelStars[static_cast<std::size_t>(level)]);
  return total;
}

}  // namespace menus
