/*
 * Fills in progress preferences the store lacks. The overload that takes the data folder runs
 * first: it may seed kLastLevel from the star files, then calls the other, whose hasKey tests keep
 * that value.
 */
#include "campaign/ProgressPrefs.hpp"

#include "campaign/StarFiles.hpp"
#include "platform/base/Log.hpp"
#include "platform/base/Numbers.hpp"
#include "platform/files/PrefsStore.hpp"

namespace campaign {

void ProgressPrefs::LoadPrefs(platform::PrefsStore& prefs, platform::DataDir& dataDir, platform::Log& log) {
  if (!prefs.hasKey(kLastLevel)) {
    int unlocked = StarFiles::UnlockedByStars(dataDir);
    // With 1 the stars show nothing unlocked, and the default stored below is the same.
    if (unlocked > 1) {
      prefs.setInt(kLastLevel, unlocked);
      log.line("LastLevel rebuilt from the star files: " + platform::Numbers::formatInt(unlocked));
    }
  }
  LoadPrefs(prefs);
}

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
  // Comes last, when the key surely exists: a stored 523 becomes 400.
  if (prefs.getInt(kLastLevel) > kLastLevelCap) prefs.setInt(kLastLevel, kLastLevelCap);
}

}  // namespace campaign
