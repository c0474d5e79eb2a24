#pragma once

#include <string>

#include "platform/scene/Behaviour.hpp"

namespace menus {

/// The menu's first object: makes sure every preference has a value before anything reads it,
/// shows the sound icon in the state of the setting, and quits on the back key.
class Initialize : public platform::Behaviour {
 public:
  std::string soundOn;
  std::string soundOff;

  /// Runs before every other behaviour of the menu, as the scene's first; stores the defaults
  /// and sets the icon. May not load a scene.
  void onCreate() override;
  /// The back key quits at once: no click, no wait.
  void onFrame() override;

  /// Stores the missing preference defaults and caps "LastLevel".
  void LoadPrefs();
};

}  // namespace menus
