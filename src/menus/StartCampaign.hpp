#pragma once

#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's Campaign button: opens the table at the first level the player has not passed.
class StartCampaign : public platform::SpriteButton {
 public:
  StartCampaign() : SpriteButton(1.0f) {}

  sound::AudioManager* audioManager = nullptr;

  /// A completed click opens the Campaign table. The load replaces this scene at the end of the
  /// frame, so nothing may be done after asking for it.
  void onClick() override;
};

}  // namespace menus
