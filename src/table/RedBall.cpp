#include "table/RedBall.hpp"

#include "platform/scene/Game.hpp"
#include "platform/scene/GameObject.hpp"
#include "sound/AudioManager.hpp"
#include "table/TableNames.hpp"

namespace table {

RedBall::ClassWide& RedBall::classWide(platform::Game& game) { return game.shared<ClassWide>(); }

void RedBall::onCreate() {
  rb2d = gameObject().rigidBody();
  shared = &classWide(game());  // made with the scene, not in the middle of its first step
}

void RedBall::onPhysicsStep() { shared->velocity = rb2d->velocity().length(); }

void RedBall::onContactBegin(const platform::Contact& contact) {
  if (contact.other->name() == TableNames::kYellow) audioManager->PlayBallsHit();
}

}  // namespace table
