#pragma once

#include <string_view>

namespace sound {

/// The sound setting: the cues play only while it reads "On".
struct SoundPrefs {
  static constexpr std::string_view kSound = "Sound";
  static constexpr std::string_view kOn = "On";
  static constexpr std::string_view kOff = "Off";
};

}  // namespace sound
