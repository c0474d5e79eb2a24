/*
 * Polls the back key each frame and answers it with a scene load.
 */
#include "menus/Escape.hpp"

#include "menus/SceneNames.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/Input.hpp"

namespace menus {

void Escape::onFrame() {
  if (input().backPressed()) game().loadScene(SceneNames::kStart);
}

}  // namespace menus
