#pragma once

#include "platform/scene/Behaviour.hpp"

namespace table {

/// A free ball that keeps one speed forever, mirroring its motion at every contact.
class Ball : public platform::Behaviour {
 public:
  explicit Ball(float speed = 0) : speed(speed) {}

  /// Sends the ball off in a random direction at its speed.
  void onCreate() override;
  /// Measures the ball's motion since the last step.
  void onPhysicsStep() override;
  /// Leaves the contact at the same speed, mirrored about the contact's normal.
  void onContactBegin(const platform::Contact& contact) override;

 private:
  float speed;
  platform::Vec2 velocity;
  platform::Vec2 lastPos;
};

}  // namespace table
