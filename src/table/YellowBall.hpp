#pragma once

#include "platform/scene/Behaviour.hpp"

namespace platform {
class Game;
class RigidBody;
}  // namespace platform

namespace table {

/// The yellow object ball.
class YellowBall : public platform::Behaviour {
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
  /// Finds its own body.
  void onCreate() override;
  /// Notes its speed.
  void onPhysicsStep() override;
};

}  // namespace table
