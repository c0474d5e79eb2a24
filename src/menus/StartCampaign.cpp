#include "menus/StartCampaign.hpp"

#include "campaign/ProgressPrefs.hpp"
#include "menus/SceneNames.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "sound/AudioManager.hpp"

namespace menus {

using campaign::ProgressPrefs;

void StartCampaign::onClick() {
  log().line("Starting campaign...");
  audioManager->PlayTic();
  prefs().setString(ProgressPrefs::kMode, ProgressPrefs::kCampaign);
  // The Campaign picks up where the player left it: the first level not yet passed.
  prefs().setInt(ProgressPrefs::kPlayLevel, prefs().getInt(ProgressPrefs::kLastLevel));
  game().loadScene(SceneNames::kGame);
}

}  // namespace menus
