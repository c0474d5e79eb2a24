#pragma once

#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's Practice button: opens the table with the balls where the scene places them.
class StartPractice : public platform::SpriteButton {
 public:
  StartPractice() : SpriteButton(1.0f) {}

  sound::AudioManager* audioManager = nullptr;

  /// A completed click opens the Practice table. The load replaces this scene at the end of the
  /// frame, so nothing may be done after asking for it.
  void onClick() override;
};

}  // namespace menus
