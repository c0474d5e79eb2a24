#pragma once

#include <string>

#include "platform/scene/Behaviour.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's sound icon: each click turns the sound setting over and shows the matching picture
/// on the object "soundon".
class StartSound : public platform::Behaviour {
 private:
  platform::Vec2 buttonSize;
  bool withinButton = false;

 public:
  sound::AudioManager* audioManager = nullptr;
  std::string soundOn;
  std::string soundOff;

  /// Measures the icon's picture once.
  void onCreate() override;
  /// A completed click toggles "Sound"; the scene stays, and so does the armed state.
  void onFrame() override;

 private:
  void show(const std::string& picture) const;
};

}  // namespace menus
