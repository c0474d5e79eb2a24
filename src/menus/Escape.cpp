#include "menus/Escape.hpp"

#include "platform/Game.hpp"
#include "platform/Input.hpp"

namespace menus {

void Escape::onFrame() {
  if (input().backPressed()) game().loadScene("StartScene");
}

}  // namespace menus
