#pragma once

#include "platform/scene/Behaviour.hpp"

namespace menus {

/// Pulls its object back inside the right screen edge when its picture sticks out past it.
class ShootWithinScreen : public platform::Behaviour {
 public:
  /// Places the object once; a later change of the screen size does not move it again.
  void onCreate() override;
};

}  // namespace menus
