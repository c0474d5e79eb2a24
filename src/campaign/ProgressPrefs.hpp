#pragma once

#include <string_view>

#include "sound/SoundPrefs.hpp"
#include "table/PlayPrefs.hpp"

namespace platform {
class DataDir;
class Log;
class PrefsStore;
}  // namespace platform

namespace campaign {

/// The preference keys of the player's progress, their values and their defaults.
class ProgressPrefs {
 public:
  static constexpr std::string_view kSound = sound::SoundPrefs::kSound;
  static constexpr std::string_view kMode = table::PlayPrefs::kMode;
  static constexpr std::string_view kPlayLevel = "PlayLevel";
  static constexpr std::string_view kHighScore = table::PlayPrefs::kHighScore;
  static constexpr std::string_view kLastLevel = "LastLevel";
  static constexpr std::string_view kGameComplete = "GameComplete";
  static constexpr std::string_view kAimAid = table::PlayPrefs::kAimAid;

  static constexpr std::string_view kOn = sound::SoundPrefs::kOn;
  static constexpr std::string_view kOff = sound::SoundPrefs::kOff;
  static constexpr std::string_view kCampaign = table::PlayPrefs::kCampaign;
  static constexpr std::string_view kPractice = table::PlayPrefs::kPractice;
  static constexpr std::string_view kYes = "YES";
  static constexpr std::string_view kNo = "NO";
  /// kYes once the player has ended the first table's lesson; beside the progress, not one of
  /// its keys, so it has no default.
  static constexpr std::string_view kLessonSeen = "LessonSeen";

  /// The Campaign unlocks no level past this one; the game is complete when it is passed.
  static constexpr int kLastLevelCap = 400;

  /// Stores the default of every key the store does not hold yet, in a fixed order, then lowers a
  /// stored "LastLevel" above the cap to the cap. Keys that exist keep their values.
  static void LoadPrefs(platform::PrefsStore& prefs);
  /// The same, with a "LastLevel" the store does not hold (a damaged preferences file set aside,
  /// or one lost) rebuilt from the star files in `dataDir` rather than starting over at level 1.
  static void LoadPrefs(platform::PrefsStore& prefs, platform::DataDir& dataDir, platform::Log& log);
};

}  // namespace campaign
