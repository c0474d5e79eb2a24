/*
 * Checks that LoadPrefs gives every missing preference its default and leaves stored ones alone,
 * except that a LastLevel above 400 is lowered to 400.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempDir.hpp"
#include "campaign/ProgressPrefs.hpp"
#include "platform/files/PrefsStore.hpp"

using campaign::ProgressPrefs;
using platform::PrefsStore;

TEST(ProgressPrefs, AnEmptyStoreGetsEveryDefault) {
  TempDir tmp;
  PrefsStore prefs(tmp / "prefs.json");
  ProgressPrefs::LoadPrefs(prefs);
  EXPECT_EQ(prefs.getString("Sound"), "On");
  EXPECT_EQ(prefs.getString("Mode"), "Campaign");
  EXPECT_EQ(prefs.getInt("PlayLevel"), 1);
  // The default is 0, so the presence of the key is checked apart from its value.
  EXPECT_TRUE(prefs.hasKey("HighScore"));
  EXPECT_EQ(prefs.getInt("HighScore"), 0);
  EXPECT_EQ(prefs.getInt("LastLevel"), 1);
  EXPECT_EQ(prefs.getString("GameComplete"), "NO");
}

TEST(ProgressPrefs, StoredValuesAreKeptAndOnlyLastLevelIsCapped) {
  struct Case {
    const char* what;
    std::string key;
    int stored;
    int after;
  };
  const std::vector<Case> cases = {
      {"above the cap", "LastLevel", 523, 400},
      {"at the cap", "LastLevel", 400, 400},
      {"below the cap", "LastLevel", 37, 37},
      {"play level is not lowered", "PlayLevel", 2000, 2000},
      {"a high score above 400", "HighScore", 9000, 9000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new folder for each case keeps a value stored by one case from reaching the next.
    TempDir tmp;
    PrefsStore prefs(tmp / "prefs.json");
    prefs.setInt(c.key, c.stored);
    ProgressPrefs::LoadPrefs(prefs);
    EXPECT_EQ(prefs.getInt(c.key), c.after);
  }
}

TEST(ProgressPrefs, AnExistingKeyKeepsItsValueWhateverItIs) {
  TempDir tmp;
  PrefsStore prefs(tmp / "prefs.json");
  prefs.setString("Mode", "Practice");
  prefs.setString("Sound", "Off");
  prefs.setString("LastLevel", "many");  // a damaged value is not ours to repair
  prefs.setInt("GameComplete", 0);
  ProgressPrefs::LoadPrefs(prefs);
  EXPECT_EQ(prefs.getString("Mode"), "Practice");
  EXPECT_EQ(prefs.getString("Sound"), "Off");
  EXPECT_EQ(prefs.getString("LastLevel"), "many");
  // The key already exists as a number, so the default "NO" is not written over it, and reading it
  // as text gives an empty string.
  EXPECT_EQ(prefs.getString("GameComplete"), "");
  EXPECT_EQ(prefs.getInt("PlayLevel"), 1);
}
