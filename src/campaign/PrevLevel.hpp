#pragma once

#include "platform/scene/SpriteButton.hpp"

namespace sound {
class AudioManager;
}
namespace table {
class CueBall;
}

namespace campaign {

/// The arrow to the previous level: a sprite button with twice its picture's size as hit area.
class PrevLevel : public platform::SpriteButton {
 public:
  PrevLevel() : SpriteButton(2.0f) {}

  sound::AudioManager* audioManager = nullptr;
  table::CueBall* cueBall = nullptr;

  /// A completed click moves the table to the previous level, if the balls rest and it is unlocked.
  void onClick() override;
};

}  // namespace campaign
