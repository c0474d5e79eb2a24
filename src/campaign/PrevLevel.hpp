#pragma once

#include "platform/scene/Behaviour.hpp"

namespace sound {
class AudioManager;
}
namespace table {
class CueBall;
}

namespace campaign {

/// The arrow to the previous level: a sprite button with twice its picture's size as hit area.
class PrevLevel : public platform::Behaviour {
 private:
  platform::Vec2 buttonSize;
  bool withinButton = false;

 public:
  sound::AudioManager* audioManager = nullptr;
  table::CueBall* cueBall = nullptr;

  /// Measures the arrow's picture once.
  void onCreate() override;
  /// A completed click moves the table to the previous level, if the balls rest and it is unlocked.
  void onFrame() override;
};

}  // namespace campaign
