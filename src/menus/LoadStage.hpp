#pragma once

#include "menus/SpriteButton.hpp"
#include "menus/Stages.hpp"
#include "platform/scene/Behaviour.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The button on stage card Stage of the stage select screen; the 24 named buttons in
/// LoadStages.hpp differ only in it.
template <int Stage>
class LoadStage : public platform::Behaviour {
  static_assert(Stage >= 1 && Stage <= Stages::kCount);

 private:
  platform::Vec2 buttonSize;
  bool withinButton = false;

 public:
  sound::AudioManager* audioManager = nullptr;

  /// Measures the card's picture once.
  void onCreate() override { buttonSize = SpriteButton::measure(*this); }
  /// A completed click on an open stage loads the table, which ends this scene at the end of
  /// the frame; on a locked stage nothing happens, and the button stays armed.
  void onFrame() override {
    if (SpriteButton::clicked(*this, buttonSize, withinButton, 1.0f)) Stages::open(*this, *audioManager, Stage);
  }
};

}  // namespace menus
