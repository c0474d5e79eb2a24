/*
 * Ends the game on a click inside the sprite's bounds or on the back key.
 */
#include "scenes/DemoQuitButton.hpp"

#include "platform/Game.hpp"
#include "platform/GameObject.hpp"
#include "platform/Input.hpp"
#include "platform/Log.hpp"

namespace scenes {

// Half sizes, taken once: a later change of scale would not move the edges that onFrame tests.
void DemoQuitButton::onCreate() { half_ = gameObject().sprite()->visibleBounds().extents; }

void DemoQuitButton::onFrame() {
  platform::Vec2 p = pointerWorld();
  platform::Vec3 c = gameObject().position();
  bool inside = p.x > c.x - half_.x && p.x < c.x + half_.x && p.y > c.y - half_.y && p.y < c.y + half_.y;
  if (input().pointerPressed() && inside) armed_ = true;
  if ((input().pointerReleased() && inside && armed_) || input().backPressed()) {
    log().line("Quitting demo");
    game().quit();
  }
}

}  // namespace scenes
