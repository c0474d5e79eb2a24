#pragma once

#include <string_view>

namespace table {

/// The preferences the table reads: the mode, read afresh at every use, and the Practice best.
struct PlayPrefs {
  static constexpr std::string_view kMode = "Mode";
  static constexpr std::string_view kCampaign = "Campaign";
  static constexpr std::string_view kPractice = "Practice";
  static constexpr std::string_view kHighScore = "HighScore";
};

}  // namespace table
