#pragma once

#include <string>

#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The menu's aim-aid icon beside the sound icon: each click turns the table's aim aid off or on
/// and shows the matching picture on its own object.
class StartAimAid : public platform::SpriteButton {
 public:
  StartAimAid() : SpriteButton(1.0f) {}

  sound::AudioManager* audioManager = nullptr;
  std::string aidOn;
  std::string aidOff;

  /// Runs once as the menu loads: measures the icon's picture and shows the setting. It reads the
  /// setting only, and stores nothing until a click.
  void onCreate() override;

 protected:
  /// A completed click turns the setting over and clicks; the scene stays, and so does the armed
  /// state.
  void onClick() override;
};

}  // namespace menus
