/*
 * Places the quit button by the right edge and, once clicked, quits through a sequence the scene
 * runs.
 */
#include "menus/ToRightCorner.hpp"

#include "menus/ScreenEdges.hpp"
#include "platform/base/Log.hpp"
#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Scene.hpp"
#include "sound/AudioManager.hpp"

namespace menus {

void ToRightCorner::onCreate() {
  SpriteButton::onCreate();
  float w = buttonSize.x;
  platform::Vec3 p = gameObject().position();
  // The centre sits 1.5 half-widths inside the edge: with right 10 and w 2, x is 7.
  gameObject().setPosition({ScreenEdges::of(*this).right - w - 0.5f * w, p.y, p.z});
}

void ToRightCorner::onClick() {
  log().line("Quitting application");
  audioManager->PlayTic();
  scene().startSequence(waitForSound());
}

platform::Sequence ToRightCorner::waitForSound() {
  co_await platform::wait{1.0f};
  game().quit();
}

}  // namespace menus
