#pragma once

#include "platform/scene/Behaviour.hpp"

namespace table {

/// Lets the pointer drag its object: a hold that begins on the object moves it to the pointer at
/// every physics step until the release. No scene of the game carries it.
class PlayerMovement : public platform::Behaviour {
 private:
  bool wasJustClicked = true;
  bool canMove = false;
  platform::Vec2 playerSize;

 public:
  /// Measures the object's picture once.
  void onCreate() override;
  /// Decides at the start of a hold whether it grabbed the object, then follows the pointer.
  void onPhysicsStep() override;
};

}  // namespace table
