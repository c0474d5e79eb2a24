#include "menus/Escape.hpp"

#include "platform/scene/Game.hpp"
#include "platform/scene/Input.hpp"

namespace menus {

void Escape::onFrame() {
  if (input().backPressed()) game().loadScene("StartScene");
}

}  // namespace menus
