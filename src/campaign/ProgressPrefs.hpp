#pragma once

#include <string_view>

namespace platform {
class PrefsStore;
}

namespace campaign {

/// The preference keys of the player's progress, their values and their defaults.
class ProgressPrefs {
 public:
  static constexpr std::string_view kSound = "Sound";
  static constexpr std::string_view kMode = "Mode";
  static constexpr std::string_view kPlayLevel = "PlayLevel";
  static constexpr std::string_view kHighScore = "HighScore";
  static constexpr std::string_view kLastLevel = "LastLevel";
  static constexpr std::string_view kGameComplete = "GameComplete";

  static constexpr std::string_view kOn = "On";
  static constexpr std::string_view kOff = "Off";
  static constexpr std::string_view kCampaign = "Campaign";
  static constexpr std::string_view kPractice = "Practice";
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
};

}  // namespace campaign
