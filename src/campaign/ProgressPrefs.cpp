/*
 * Fills the gaps in the stored progress preferences, then limits the last level reached.
 */
#include "campaign/ProgressPrefs.hpp"

#include "platform/files/PrefsStore.hpp"

namespace campaign {

void ProgressPrefs::LoadPrefs(platform::PrefsStore& prefs) {
  auto text = [&](std::string_view key, std::string_view value) {
    if (!prefs.hasKey(key)) prefs.setString(key, value);
  };
  auto number = [&](std::string_view key, int value) {
    if (!prefs.hasKey(key)) prefs.setInt(key, value);
  };
  text(kSound, kOn);
  text(kMode, kCampaign);
  number(kPlayLevel, 1);
  number(kHighScore, 0);
  number(kLastLevel, 1);
  text(kGameComplete, kNo);
  // Runs after the defaults, so the key has a value by now: a stored 450 becomes 400, while 400
  // stays.
  if (prefs.getInt(kLastLevel) > kLastLevelCap) prefs.setInt(kLastLevel, kLastLevelCap);
}

}  // namespace campaign
