#pragma once

#include "platform/scene/Sequence.hpp"
#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The quit corner button: sits at the right screen edge and ends the game a second after its
/// click, so the click is heard.
class ToRightCorner : public platform::SpriteButton {
 public:
  ToRightCorner() : SpriteButton(2.0f) {}

  sound::AudioManager* audioManager = nullptr;

  /// Measures the button and moves it to the right screen edge, once.
  void onCreate() override;
  /// A completed click (twice the picture's size counts) starts a wait that quits; the button
  /// stays armed, and every further click starts a wait of its own.
  void onClick() override;

 private:
  platform::Sequence waitForSound();
};

}  // namespace menus
