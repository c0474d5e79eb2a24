#include "menus/ToLeftCorner.hpp"

#include "menus/SceneNames.hpp"
#include "menus/ScreenEdges.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "sound/AudioManager.hpp"

namespace menus {

void ToLeftCorner::onCreate() {
  SpriteButton::onCreate();
  // Half a half-width of room to the edge, so a thumb at the very edge still lands on it.
  float w = buttonSize.x;
  platform::Vec3 p = gameObject().position();
  gameObject().setPosition({ScreenEdges::of(*this).left + w + 0.5f * w, p.y, p.z});
}

void ToLeftCorner::onClick() {
  log().line("Going to Start Scene...");
  audioManager->PlayTic();
  game().loadScene(SceneNames::kStart);
}

}  // namespace menus
