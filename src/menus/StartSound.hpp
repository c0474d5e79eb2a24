#pragma once

#include <string>

#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's sound icon: each click turns the sound setting over and shows the matching picture
/// on the object "soundon".
class StartSound : public platform::SpriteButton {
 public:
  StartSound() : SpriteButton(1.0f) {}

  sound::AudioManager* audioManager = nullptr;
  std::string soundOn;
  std::string soundOff;

  /// A completed click toggles "Sound"; the scene stays, and so does the armed state.
  void onClick() override;

 private:
  void show(const std::string& picture) const;
};

}  // namespace menus
