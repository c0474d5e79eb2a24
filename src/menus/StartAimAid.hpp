#pragma once

#include <string>

#include "platform/scene/Behaviour.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's aim-aid icon beside the sound icon: each click turns the table's aim aid off or on
/// and shows the matching picture on its own object.
class StartAimAid : public platform::Behaviour {
 private:
  platform::Vec2 buttonSize;
  bool withinButton = false;

 public:
  sound::AudioManager* audioManager = nullptr;
  std::string aidOn;
  std::string aidOff;

  /// Measures the icon's picture once and shows the setting.
  void onCreate() override;
  /// A completed click turns the setting over; the scene stays, and so does the armed state.
  void onFrame() override;
};

}  // namespace menus
