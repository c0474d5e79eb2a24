#pragma once

#include "platform/Behaviour.hpp"

namespace scenes {

/// The demo's quit button: a press and a release inside it, or the back key, end the game.
class DemoQuitButton : public platform::Behaviour {
 public:
  /// Measures the button's sprite once.
  void onCreate() override;
  /// Tests the pointer against the button; may ask the game to quit.
  void onFrame() override;

 private:
  platform::Vec2 half_;
  bool armed_ = false;
};

}  // namespace scenes
