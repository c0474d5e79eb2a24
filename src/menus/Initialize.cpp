/*
 * Fills in the preferences as the menu loads, then sets the sound icon from them and checks the
 * back key each frame.
 */
#include "menus/Initialize.hpp"

#include "campaign/ProgressPrefs.hpp"
#include "menus/SceneNames.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Input.hpp"
#include "platform/scene/Scene.hpp"

namespace menus {

using campaign::ProgressPrefs;

void Initialize::onCreate() {
  LoadPrefs();
  // Read after LoadPrefs(), so a missing value already has its default; anything but kOn shows the
  // off picture.
  bool on = prefs().getString(ProgressPrefs::kSound) == ProgressPrefs::kOn;
  if (platform::GameObject* icon = scene().find(SceneNames::kSoundIcon))
    if (icon->sprite()) icon->sprite()->setAsset(on ? soundOn : soundOff);
}

void Initialize::onFrame() {
  if (input().backPressed()) game().quit();
}

void Initialize::LoadPrefs() { ProgressPrefs::LoadPrefs(prefs(), game().dataDir(), log()); }

}  // namespace menus
