#pragma once

#include "menus/Stages.hpp"
#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}

namespace menus {

/// The button on stage card Stage of the stage select screen; the 24 named buttons in
/// LoadStages.hpp differ only in it.
template <int Stage>
class LoadStage : public platform::SpriteButton {
  static_assert(Stage >= 1 && Stage <= Stages::kCount);

 public:
  LoadStage() : SpriteButton(1.0f) {}

  sound::AudioManager* audioManager = nullptr;

  /// A completed click on an open stage loads the table, which ends this scene at the end of
  /// the frame; on a locked stage nothing happens, and the button stays armed.
  void onClick() override { Stages::open(*this, *audioManager, Stage); }
};

}  // namespace menus
