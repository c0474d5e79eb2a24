#include "menus/StartSound.hpp"

#include "campaign/ProgressPrefs.hpp"
#include "menus/SceneNames.hpp"
#include "platform/base/Log.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "sound/AudioManager.hpp"

namespace menus {

using campaign::ProgressPrefs;

void StartSound::onClick() {
  log().line("Toggling sound...");
  // Heard only while the sound is still on, so turning it off clicks before the change.
  audioManager->PlayTic();
  if (prefs().getString(ProgressPrefs::kSound) == ProgressPrefs::kOn) {
    prefs().setString(ProgressPrefs::kSound, ProgressPrefs::kOff);
    show(soundOff);
    return;
  }
  // Any other value, even a damaged one, turns the sound on; the click now confirms it.
  prefs().setString(ProgressPrefs::kSound, ProgressPrefs::kOn);
  show(soundOn);
  audioManager->PlayTic();
}

void StartSound::show(const std::string& picture) const {
  if (platform::GameObject* icon = scene().find(SceneNames::kSoundIcon))
    if (icon->sprite()) icon->sprite()->setAsset(picture);
}

}  // namespace menus
