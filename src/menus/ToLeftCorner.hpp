#pragma once

#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The back corner button: sits at the left screen edge and returns to the menu.
class ToLeftCorner : public platform::SpriteButton {
 public:
  ToLeftCorner() : SpriteButton(2.0f) {}

  sound::AudioManager* audioManager = nullptr;

  /// Measures the button and moves it to the left screen edge, once: a later change of the
  /// screen size does not move it again.
  void onCreate() override;
  /// A completed click (twice the picture's size counts) asks for "StartScene", which ends
  /// this object at the end of the frame.
  void onClick() override;
};

}  // namespace menus
