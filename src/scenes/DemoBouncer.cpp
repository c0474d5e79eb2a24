/*
 * Launches a ball at a fixed speed and rescales its velocity to that speed at each contact.
 */
#include "scenes/DemoBouncer.hpp"

#include "platform/Game.hpp"
#include "platform/GameObject.hpp"

namespace scenes {

void DemoBouncer::onCreate() {
  platform::Vec2 dir = game().random().insideUnitCircle().normalized();
  // A zero vector has no direction, so the ball goes right.
  if (dir == platform::Vec2{}) dir = {1, 0};
  gameObject().rigidBody()->setVelocity(dir * speed_);
}

void DemoBouncer::onContactBegin(const platform::Contact&) {
  auto* body = gameObject().rigidBody();
  platform::Vec2 v = body->velocity().normalized();
  if (v == platform::Vec2{}) return;
  body->setVelocity(v * speed_);
}

}  // namespace scenes
