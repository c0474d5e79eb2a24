#pragma once

#include "platform/Behaviour.hpp"

namespace scenes {

/// A demo ball: starts in a random direction and keeps its speed through every bounce.
class DemoBouncer : public platform::Behaviour {
 public:
  explicit DemoBouncer(float speed) : speed_(speed) {}

  /// Gives the ball its random start; runs before the first physics step.
  void onCreate() override;
  /// Puts the speed back after a contact; the new velocity acts from the next advance.
  void onContactBegin(const platform::Contact& contact) override;

 private:
  float speed_;
};

}  // namespace scenes
