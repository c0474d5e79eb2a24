/*
 * Keeps the aim-aid icon in step with the stored setting, read through AimAid::wanted() on
 * creation and again at each click.
 */
#include "menus/StartAimAid.hpp"

#include "campaign/ProgressPrefs.hpp"
#include "platform/files/PrefsStore.hpp"
#include "platform/scene/GameObject.hpp"
#include "sound/AudioManager.hpp"
#include "table/AimAid.hpp"

namespace menus {

using campaign::ProgressPrefs;

void StartAimAid::onCreate() {
  SpriteButton::onCreate();
  gameObject().sprite()->setAsset(table::AimAid::wanted(prefs()) ? aidOn : aidOff);
}

void StartAimAid::onClick() {
  audioManager->PlayTic();
  // The opposite of the current setting, so it has to be read before the write below.
  bool on = !table::AimAid::wanted(prefs());
  prefs().setString(ProgressPrefs::kAimAid, on ? ProgressPrefs::kOn : ProgressPrefs::kOff);
  gameObject().sprite()->setAsset(on ? aidOn : aidOff);
}

}  // namespace menus
