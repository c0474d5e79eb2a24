#pragma once

#include <string_view>

namespace table {

/// The preferences the table reads: the mode, read afresh at every use, the Practice best and
/// the aim aid's switch.
struct PlayPrefs {
  static constexpr std::string_view kMode = "Mode";
  static constexpr std::string_view kCampaign = "Campaign";
  static constexpr std::string_view kPractice = "Practice";
  static constexpr std::string_view kHighScore = "HighScore";
  /// The aim aid: on unless it holds "Off". Stored only when the player turns it over on the
  /// menu, so it has no default among the others.
  static constexpr std::string_view kAimAid = "AimAid";
  static constexpr std::string_view kAimAidOff = "Off";
};

}  // namespace table
