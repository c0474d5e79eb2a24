#pragma once

#include "platform/scene/Behaviour.hpp"

namespace menus {

/// The back key of every screen but the menu: it returns to the menu.
class Escape : public platform::Behaviour {
 public:
  /// On the back key, asks for "StartScene"; the load ends this object at the end of the frame.
  void onFrame() override;
};

}  // namespace menus
