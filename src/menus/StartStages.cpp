#include "menus/StartStages.hpp"

#include "campaign/ProgressPrefs.hpp"
#include "menus/SceneNames.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "sound/AudioManager.hpp"

namespace menus {

using campaign::ProgressPrefs;

void StartStages::onClick() {
  // The same line as the Practice button: the stage select is entered in Practice mode, and only
  // a stage button switches to the Campaign.
  log().line("Starting practice...");
  audioManager->PlayTic();
  prefs().setString(ProgressPrefs::kMode, ProgressPrefs::kPractice);
  game().loadScene(SceneNames::kLevel);
}

}  // namespace menus
