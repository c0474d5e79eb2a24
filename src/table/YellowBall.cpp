#include "table/YellowBall.hpp"

#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"

namespace table {

YellowBall::ClassWide& YellowBall::classWide(platform::Game& game) { return game.shared<ClassWide>(); }

void YellowBall::onCreate() {
  rb2d = gameObject().rigidBody();
  shared = &classWide(game());  // made with the scene, not in the middle of its first step
}

void YellowBall::onPhysicsStep() { shared->velocity = rb2d->velocity().length(); }

}  // namespace table
