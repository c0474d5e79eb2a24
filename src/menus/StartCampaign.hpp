#pragma once

#include "platform/scene/Behaviour.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's Campaign button: opens the table at the first level the player has not passed.
class StartCampaign : public platform::Behaviour {
 private:
  platform::Vec2 buttonSize;
  bool withinButton = false;

 public:
  sound::AudioManager* audioManager = nullptr;

  /// Measures the button's picture once.
  void onCreate() override;
  /// A completed click opens the Campaign table. The load replaces this scene at the end of the
  /// frame, so nothing may be done after asking for it.
  void onFrame() override;
};

}  // namespace menus
