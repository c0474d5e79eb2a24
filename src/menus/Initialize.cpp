#include "menus/Initialize.hpp"

#include "campaign/ProgressPrefs.hpp"
#include "platform/Game.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/PrefsStore.hpp"
#include "platform/Scene.hpp"

namespace menus {

using campaign::ProgressPrefs;

void Initialize::onCreate() {
  LoadPrefs();
  bool on = prefs().getString(ProgressPrefs::kSound) == ProgressPrefs::kOn;
  if (platform::GameObject* icon = scene().find("soundon"))
    if (icon->sprite()) icon->sprite()->setAsset(on ? soundOn : soundOff);
}

void Initialize::onFrame() {
  if (input().backPressed()) game().quit();
}

void Initialize::LoadPrefs() { ProgressPrefs::LoadPrefs(prefs()); }

}  // namespace menus
