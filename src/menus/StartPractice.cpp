#include "menus/StartPractice.hpp"

#include "campaign/ProgressPrefs.hpp"
#include "menus/SceneNames.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "sound/AudioManager.hpp"

namespace menus {

using campaign::ProgressPrefs;

void StartPractice::onClick() {
  log().line("Starting practice...");
  audioManager->PlayTic();
  // "PlayLevel" stays as it is: Practice has no level, and the Campaign keeps its place.
  prefs().setString(ProgressPrefs::kMode, ProgressPrefs::kPractice);
  game().loadScene(SceneNames::kGame);
}

}  // namespace menus
