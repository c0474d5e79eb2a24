/*
 * Names a stage's scene objects and handles the click on its button: it tests the stored progress,
 * writes the level and mode to the prefs, then asks for the table scene.
 */
#include "menus/Stages.hpp"

#include <cstdio>

#include "campaign/ProgressPrefs.hpp"
#include "menus/SceneNames.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Game.hpp"
#include "sound/AudioManager.hpp"

namespace menus {

using campaign::LevelCatalogue;
using campaign::ProgressPrefs;

std::string Stages::pictureName(int stage) { return "stage" + std::to_string(stage); }

std::string Stages::textName(int stage) {
  char name[16];
  // Two digits at least, zero-padded: stage 7 gives "Text07", while its picture is plain "stage7".
  std::snprintf(name, sizeof name, "Text%02d", stage);
  return name;
}

void Stages::open(const platform::Behaviour& button, sound::AudioManager& audio, int stage) {
  platform::PrefsStore& prefs = button.prefs();
  int reached = prefs.getInt(ProgressPrefs::kLastLevel);
  if (reached < LevelCatalogue::firstLevel(stage)) return;
  audio.PlayTic();
  bool inStage = reached <= LevelCatalogue::lastLevel(stage);
  if (stage < kCount) {
    prefs.setInt(ProgressPrefs::kPlayLevel, inStage ? reached : LevelCatalogue::firstLevel(stage));
  } else {
    // Past the last level there is nothing to play; a finished game replays its last stage.
    if (inStage) prefs.setInt(ProgressPrefs::kPlayLevel, reached);
    // Runs after the write above and overrides it. If neither condition holds, the level stored
    // earlier stays.
    if (prefs.getString(ProgressPrefs::kGameComplete) == ProgressPrefs::kYes)
      prefs.setInt(ProgressPrefs::kPlayLevel, LevelCatalogue::firstLevel(stage));
  }
  // Stored before the load is requested, for every open stage.
  prefs.setString(ProgressPrefs::kMode, ProgressPrefs::kCampaign);
  button.game().loadScene(SceneNames::kGame);
}

}  // namespace menus
