#pragma once

#include "platform/scene/Behaviour.hpp"

namespace platform {
class Game;
class RigidBody;
}  // namespace platform

namespace sound {
class AudioManager;
}

namespace table {

/// The red object ball: it sounds when it meets the yellow one.
class RedBall : public platform::Behaviour {
 public:
  /// Its own speed as of the last physics step; one per Game. Nothing in the game reads it.
  struct ClassWide {
    float velocity = 0;
  };
  static ClassWide& classWide(platform::Game& game);

 private:
  platform::RigidBody* rb2d = nullptr;
  ClassWide* shared = nullptr;  // the Game's, which outlives the scene

 public:
  sound::AudioManager* audioManager = nullptr;

  /// Finds its own body.
  void onCreate() override;
  /// Notes its speed.
  void onPhysicsStep() override;
  /// A contact with the yellow ball sounds once, here and not in YellowBall.
  void onContactBegin(const platform::Contact& contact) override;
};

}  // namespace table
