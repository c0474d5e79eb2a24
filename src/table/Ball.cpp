/*
 * Steers a body by its own measured motion: each physics step records how far it moved, and a
 * contact reflects that displacement and relaunches the body at the set speed.
 */
#include "table/Ball.hpp"

#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"

namespace table {

void Ball::onCreate() {
  platform::Vec2 dir = game().random().insideUnitCircle().normalized();
  gameObject().rigidBody()->setVelocity(dir * speed);
}

void Ball::onPhysicsStep() {
  platform::Vec2 here = gameObject().position().xy();
  velocity = here - lastPos;
  lastPos = here;
}

void Ball::onContactBegin(const platform::Contact& contact) {
  if (contact.points.empty()) return;
  platform::Vec2 n = contact.points[0].normal;
  // Only the direction counts: a motion of (0.02, -0.02) onto normal (0, 1) at speed 1.5 leaves at
  // about (1.06, 1.06).
  platform::Vec2 r = velocity.normalized().reflect(n).normalized();
  gameObject().rigidBody()->setVelocity(r * speed);
}

}  // namespace table
