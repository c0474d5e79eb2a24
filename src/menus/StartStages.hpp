#pragma once

#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's Stages button: opens the stage select screen.
class StartStages : public platform::SpriteButton {
 public:
  StartStages() : SpriteButton(1.0f) {}

  sound::AudioManager* audioManager = nullptr;

  /// A completed click opens "LevelScene". The load replaces this scene at the end of the frame,
  /// so nothing may be done after asking for it.
  void onClick() override;
};

}  // namespace menus
