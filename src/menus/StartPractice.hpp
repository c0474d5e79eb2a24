#pragma once

#include "platform/scene/Behaviour.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's Practice button: opens the table with the balls where the scene places them.
class StartPractice : public platform::Behaviour {
 private:
  platform::Vec2 buttonSize;
  bool withinButton = false;

 public:
  sound::AudioManager* audioManager = nullptr;

  /// Measures the button's picture once.
  void onCreate() override;
  /// A completed click opens the Practice table. The load replaces this scene at the end of the
  /// frame, so nothing may be done after asking for it.
  void onFrame() override;
};

}  // namespace menus
